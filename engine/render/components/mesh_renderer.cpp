/*
 * Keeps a renderer's mesh, material slots and flags, and counts the changes its instance in the
 * render scene must follow. Setters raise the revision through changed(), and the binding records
 * the revision last shown, so comparing the two tells whether the instance is stale.
 * m_materialAssets runs parallel to m_slots, and each material setter updates both. The
 * materialColor, materialMetallic and materialGlossiness setters write to slot 0's own copy,
 * obtained from material().
 */
#include "engine/render/components/mesh_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/components/render_codecs.hpp"

namespace engine::render {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.property("mesh", &MeshRenderer::meshAsset, &MeshRenderer::setMeshAsset)
        .property("materials", &MeshRenderer::materialAssets, &MeshRenderer::setMaterialAssets)
        .property("enabled", &MeshRenderer::enabled, &MeshRenderer::setEnabled)
        .property("castShadows", &MeshRenderer::castShadows, &MeshRenderer::setCastShadows)
        .property("receiveShadows", &MeshRenderer::receiveShadows, &MeshRenderer::setReceiveShadows)
        .property("isStatic", &MeshRenderer::isStatic, &MeshRenderer::setStatic)
        .property("materialColor", &MeshRenderer::materialColor, &MeshRenderer::setMaterialColor)
        .property("materialMetallic", &MeshRenderer::materialMetallic, &MeshRenderer::setMaterialMetallic)
        .property("materialGlossiness", &MeshRenderer::materialGlossiness, &MeshRenderer::setMaterialGlossiness);
}

// The scene would otherwise keep an instance whose renderer is gone. The binding shares ownership
// of the scene, so it still exists here.
MeshRenderer::~MeshRenderer() {
    if (m_binding.scene) m_binding.scene->remove(m_binding.instance);
}

void MeshRenderer::setMeshAsset(std::shared_ptr<MeshAsset> asset) {
    m_mesh = asset ? asset->mesh() : nullptr;
    m_meshAsset = std::move(asset);
    changed();
}

// Dropping the asset keeps meshAsset() from naming one that is no longer drawn.
void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
    m_mesh = std::move(mesh);
    m_meshAsset = nullptr;
    changed();
}

void MeshRenderer::setMaterialAssets(std::vector<std::shared_ptr<MaterialAsset>> assets) {
    std::vector<std::shared_ptr<Material>> shared;
    shared.reserve(assets.size());
    // A null asset still takes a slot, so later materials stay with their sub-meshes.
    for (const auto& asset : assets) shared.push_back(asset ? asset->material() : nullptr);
    m_slots.setAllShared(std::move(shared));
    m_materialAssets = std::move(assets);
    changed();
}

void MeshRenderer::setSharedMaterial(std::size_t slot, std::shared_ptr<Material> material) {
    m_slots.setShared(slot, std::move(material));
    // Resized after setShared so that the list takes the slot count as it stands after the call.
    // The entry is then cleared because its material no longer comes from an asset.
    m_materialAssets.resize(m_slots.size());
    m_materialAssets[slot] = nullptr;
    changed();
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_slots.setAllShared(std::move(materials));
    m_materialAssets.assign(m_slots.size(), nullptr);
    changed();
}

std::shared_ptr<Material> MeshRenderer::material(std::size_t slot) {
    // Tested before own() makes the copy: only the first call on a set slot changes which material
    // is drawn. Later calls return that copy and leave the revision alone.
    if (!m_slots.isOwn(slot) && m_slots.get(slot)) changed();
    return m_slots.own(slot);
}

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
    std::vector<std::shared_ptr<Material>> own;
    own.reserve(m_slots.size());
    // Going through material() counts each new copy, so three set slots still shared raise the
    // revision by 3.
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) own.push_back(material(slot));
    return own;
}

void MeshRenderer::setCastShadows(bool cast) {
    if (cast == m_castShadows) return;
    m_castShadows = cast;
    changed();
}

void MeshRenderer::setReceiveShadows(bool receive) {
    if (receive == m_receiveShadows) return;
    m_receiveShadows = receive;
    changed();
}

void MeshRenderer::setStatic(bool isStatic) {
    // An unchanged value returns early, since a needless revision would make the static batches
    // rebuild.
    if (isStatic == m_isStatic) return;
    m_isStatic = isStatic;
    changed();
}

Color MeshRenderer::materialColor() const {
    const std::shared_ptr<Material>& m = m_slots.get(0);
    return m ? toColor(m->color) : Color{};
}

void MeshRenderer::setMaterialColor(Color color) {
    // Writing may clone slot 0's material, while the getter never does. With the slot unset
    // nothing happens.
    if (auto m = material(0)) m->color = toVec4(color);
}

float MeshRenderer::materialMetallic() const {
    const std::shared_ptr<Material>& m = m_slots.get(0);
    return m ? m->metallic : 0.0f;
}

void MeshRenderer::setMaterialMetallic(float metallic) {
    // std::clamp would pass NaN on. Returning before material(0) also avoids making an own copy
    // for a rejected value; 1.7 is accepted and stored as 1.
    if (!std::isfinite(metallic)) return;
    if (auto m = material(0)) m->metallic = std::clamp(metallic, 0.0f, 1.0f);
}

float MeshRenderer::materialGlossiness() const {
    const std::shared_ptr<Material>& m = m_slots.get(0);
    return m ? m->smoothness : 0.0f;
}

void MeshRenderer::setMaterialGlossiness(float glossiness) {
    if (!std::isfinite(glossiness)) return;
    if (auto m = material(0)) m->smoothness = std::clamp(glossiness, 0.0f, 1.0f);
}

}  // namespace engine::render
