#pragma once
// MergeMeshes: when its object starts, bakes the renderers under it into one
// mesh drawn in one call (mesh_bake.hpp), for a model of many parts that
// never move against each other (a background car: body, glass, lamps,
// wheels). What vertices cannot carry (a textured number plate, a light
// beam, a see-through shadow) keeps drawing as it was; a renderer that casts
// shadows and has such a part is left whole. The baked mesh is drawn by a
// child "Merged" of the object; the renderers it took from are switched off,
// or keep only the slots that were not baked.
//
// Scene-file name "MergeMeshes"; no fields. Later changes to the parts'
// materials are not seen: it is for models that look the same all along.

#include "engine/core/behaviour.hpp"
#include "engine/core/type_builder.hpp"

namespace engine::render {

class MergeMeshes final : public Reflected<MergeMeshes, Behaviour> {
public:
    static constexpr const char* kTypeName = "MergeMeshes";
    static void reflect(TypeBuilder<MergeMeshes>&) {}

    void start() override;
};

}  // namespace engine::render
