/*
 * Keeps mesh instances in an array of slots, reusing freed ones through a free list, and hands out
 * ids that pair a slot with a generation. Edits look the id up through live(), so a stale id
 * changes nothing, then report to touched(), which advances the revision the renderer compares
 * with its own. Particle systems sit in a separate list without duplicates.
 */
#include "engine/render/render_scene.hpp"

#include <algorithm>

namespace engine::render {

InstanceId RenderScene::add(MeshInstance instance) {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_entries.size());
        // Growing the vector can move the entries, so pointers from find() and materials() must
        // not be kept across an add().
        m_entries.emplace_back();
    }
    Entry& entry = m_entries[index];
    entry.instance = std::move(instance);
    // If slot 3 was handed out with generation 1, its next use gets 2, and the old id {3, 1} stops
    // matching.
    entry.generation += 1;
    entry.live = true;
    ++m_live;
    touched(entry);
    return InstanceId{index, entry.generation};
}

void RenderScene::remove(InstanceId id) {
    Entry* entry = live(id);
    if (!entry) return;
    // Must come before the reset below: a default MeshInstance is not static, so the removal would
    // go uncounted.
    touched(*entry);
    entry->live = false;
    entry->instance = MeshInstance{};
    m_free.push_back(id.index);
    --m_live;
}

bool RenderScene::contains(InstanceId id) const { return live(id) != nullptr; }

const MeshInstance* RenderScene::find(InstanceId id) const {
    const Entry* entry = live(id);
    return entry ? &entry->instance : nullptr;
}

void RenderScene::setWorld(InstanceId id, const glm::mat4& world) {
    if (Entry* entry = live(id)) {
        entry->instance.world = world;
        touched(*entry);
    }
}

void RenderScene::setVisible(InstanceId id, bool visible) {
    // Setting the value already held is skipped, which spares a static instance a batch rebuild.
    if (Entry* entry = live(id); entry && entry->instance.visible != visible) {
        entry->instance.visible = visible;
        touched(*entry);
    }
}

void RenderScene::setMesh(InstanceId id, std::shared_ptr<const Mesh> mesh) {
    if (Entry* entry = live(id)) {
        entry->instance.mesh = std::move(mesh);
        touched(*entry);
    }
}

MaterialSlots* RenderScene::materials(InstanceId id) {
    Entry* entry = live(id);
    if (!entry) return nullptr;
    touched(*entry);
    return &entry->instance.materials;
}

void RenderScene::addParticles(std::shared_ptr<const ParticleSystem> system) {
    if (system && std::find(m_particles.begin(), m_particles.end(), system) == m_particles.end()) {
        m_particles.push_back(std::move(system));
    }
}

void RenderScene::removeParticles(const ParticleSystem* system) {
    std::erase_if(m_particles, [system](const auto& p) { return p.get() == system; });
}

RenderScene::Entry* RenderScene::live(InstanceId id) {
    if (id.index >= m_entries.size()) return nullptr;
    Entry& entry = m_entries[id.index];
    return entry.live && entry.generation == id.generation ? &entry : nullptr;
}

const RenderScene::Entry* RenderScene::live(InstanceId id) const {
    return const_cast<RenderScene*>(this)->live(id);
}

void RenderScene::touched(const Entry& entry) {
    if (entry.instance.isStatic) ++m_staticRevision;
}

}  // namespace engine::render
