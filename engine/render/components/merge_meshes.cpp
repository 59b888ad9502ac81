#include "engine/render/components/merge_meshes.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/mesh_bake.hpp"

namespace engine::render {
namespace {

constexpr const char* kBakedPrefix = "models/baked/";

/// Names what goes into a bake, so that models made of the same parts in
/// the same looks share one baked mesh (and draw together); empty when a
/// part's mesh is not an asset, which nothing else could share.
class BakeKey {
public:
    void add(const MeshRenderer& renderer, const glm::mat4& transform) {
        if (!renderer.meshAsset() || renderer.meshAsset()->path().empty()) m_shareable = false;
        if (!m_shareable) return;
        mix(renderer.meshAsset()->path().data(), renderer.meshAsset()->path().size());
        mix(glm::value_ptr(transform), sizeof(glm::mat4));
        for (const auto& material : renderer.sharedMaterials()) {
            const std::uint64_t look = material && bakeable(*material) ? material->lookHash() : 0;
            mix(&look, sizeof(look));
        }
    }
    std::string path() const { return m_shareable ? fmt::format("{}{:016x}", kBakedPrefix, m_hash) : std::string(); }

private:
    void mix(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 0x100000001b3ull;
    }
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
    bool m_shareable = true;
};

/// The pose of `part` in `root`'s frame from the local poses between them,
/// so that every copy of one model gets the very same matrices wherever it stands.
glm::mat4 poseUnder(const Transform& root, const Transform& part) {
    glm::mat4 pose(1.0f);
    for (const Transform* t = &part; t && t != &root; t = t->parent()) {
        pose = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
               glm::scale(glm::mat4(1.0f), t->localScale()) * pose;
    }
    return pose;
}

}  // namespace

void MergeMeshes::start() {
    const auto bakes = [](const std::shared_ptr<Material>& m) { return m && bakeable(*m); };
    std::vector<BakePart> parts;
    std::vector<MeshRenderer*> takenFrom;
    BakeKey key;
    bool casts = false;
    for (MeshRenderer* renderer : gameObject().getComponentsInChildren<MeshRenderer>()) {
        if (!renderer->enabled() || !renderer->mesh()) continue;
        const std::vector<std::shared_ptr<Material>>& materials = renderer->sharedMaterials();  // what each slot draws
        const bool whole = std::all_of(materials.begin(), materials.end(), bakes);
        if (!whole && renderer->castShadows()) continue;
        if (std::none_of(materials.begin(), materials.end(), bakes)) continue;
        const glm::mat4 transform = poseUnder(gameObject().transform(), renderer->gameObject().transform());
        parts.push_back({renderer->mesh().get(), transform, materials});
        takenFrom.push_back(renderer);
        key.add(*renderer, transform);
        casts = casts || renderer->castShadows();
    }
    if (parts.empty()) return;
    // Baked (and checked) before anything is switched off, so that a failure leaves the model as it was.
    std::shared_ptr<const Mesh> mesh;
    const std::string path = key.path();
    AssetLibrary& assets = engine().assets();
    if (auto shared = std::dynamic_pointer_cast<MeshAsset>(path.empty() ? nullptr : assets.find(path))) {
        mesh = shared->mesh();
    } else {
        std::shared_ptr<MeshAsset> asset = makeMeshAsset(path.empty() ? kBakedPrefix : path, bakeParts(parts));
        if (!path.empty()) assets.add(path, asset);
        mesh = asset->mesh();
    }
    for (std::size_t i = 0; i < takenFrom.size(); ++i) {
        const std::vector<std::shared_ptr<Material>>& materials = parts[i].materials;
        bool left = false;
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            if (bakes(materials[slot])) {
                takenFrom[i]->setSharedMaterial(slot, nullptr);
            } else {
                left = true;
            }
        }
        if (!left) takenFrom[i]->setEnabled(false);
    }
    GameObject& merged = gameObject().scene().createObject("Merged", &gameObject());
    auto* renderer = merged.addComponent<MeshRenderer>();
    renderer->setMesh(mesh);
    renderer->setSharedMaterials({bakedMaterial()});
    renderer->setCastShadows(casts);
}

}  // namespace engine::render
