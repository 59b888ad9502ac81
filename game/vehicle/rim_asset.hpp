#pragma once
// `Rim_Asset`: the behaviour on a rim set template. The set has one child per
// rim design, then one last child that is not a design (the tyre) and is never
// switched. `meshes` are the renderers that take the rim colour.

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "game/vehicle/vehicle_components.hpp"

namespace game {

class Rim_Asset : public engine::Reflected<Rim_Asset, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Rim_Asset";
    static void reflect(engine::TypeBuilder<Rim_Asset>& t);

    std::vector<MeshRendererComponent*> meshes;
};

/// Children of a rim set template's root: its designs plus the last child.
int rimSetChildCount(const engine::ObjectTemplate& rimSet);

}  // namespace game
