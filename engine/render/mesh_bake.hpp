#pragma once
// Baking the parts of a model into one sub-mesh: each part's material that
// vertices can carry (opaque, untextured, white gloss and tint) goes into
// the vertices themselves (colour, metallic and smoothness, emission), so
// that the whole lot draws with one plain material in one call. A model of
// many small parts (a car's body, trim, chrome, glass, lamps, wheels) then
// costs one draw instead of one per material.

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine::render {

/// One part: its mesh, where it sits in the baked mesh's frame and its
/// material per sub-mesh (a null one, or one that cannot be baked, is left out).
struct BakePart {
    const Mesh* mesh = nullptr;
    glm::mat4 transform{1.0f};
    std::vector<std::shared_ptr<Material>> materials;
};

/// True when vertices can carry the material's whole look.
bool bakeable(const Material& material);

/// The parts' bakeable sub-meshes in one sub-mesh. An unlit part keeps its
/// look as light of its own (its colour plus emission), on a black surface.
Mesh bakeParts(const std::vector<BakePart>& parts);

/// The material a baked mesh is drawn with: white, fully metallic and smooth,
/// so that the vertices' values are the ones that count.
std::shared_ptr<Material> bakedMaterial();

}  // namespace engine::render
