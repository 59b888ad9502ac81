#pragma once
// What a frame shows: mesh instances with world matrices, the sun, point
// lights, the environment and particle systems. Scene components (mesh renderers,
// lights, particle systems) keep their entries here up to date.
//
// Static instances are merged into per-material batches by the renderer;
// every change to a static instance (add, remove, move, hide, materials)
// bumps staticRevision() and makes the renderer rebuild the batches, so
// static means "does not change during play".

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/lighting.hpp"
#include "engine/render/material_slots.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/particle_system.hpp"

namespace engine::render {

struct MeshInstance {
    std::shared_ptr<const Mesh> mesh;
    /// Slot i draws the mesh's sub-mesh i; sub-meshes without a material
    /// are not drawn.
    MaterialSlots materials;
    glm::mat4 world{1.0f};  ///< mesh space to world
    bool isStatic = false;
    bool castShadows = true;
    bool receiveShadows = true;
    bool visible = true;
};

/// Names an instance; stays invalid after the instance is removed, even when
/// its slot is reused.
struct InstanceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live instance
    bool operator==(const InstanceId&) const = default;
};

class RenderScene {
public:
    InstanceId add(MeshInstance instance);
    /// Removing an id that is not live does nothing.
    void remove(InstanceId id);
    bool contains(InstanceId id) const;
    std::size_t instanceCount() const { return m_live; }

    /// nullptr for an id that is not live.
    const MeshInstance* find(InstanceId id) const;
    void setWorld(InstanceId id, const glm::mat4& world);
    void setVisible(InstanceId id, bool visible);
    void setMesh(InstanceId id, std::shared_ptr<const Mesh> mesh);
    /// The instance's material slots for editing; counts as a change to a
    /// static instance. Null for an id that is not live.
    MaterialSlots* materials(InstanceId id);

    void addParticles(std::shared_ptr<const ParticleSystem> system);
    void removeParticles(const ParticleSystem* system);
    const std::vector<std::shared_ptr<const ParticleSystem>>& particleSystems() const { return m_particles; }

    /// Calls f(const MeshInstance&) for every live instance.
    template <typename F>
    void forEachInstance(F&& f) const {
        for (const Entry& entry : m_entries) {
            if (entry.live) f(entry.instance);
        }
    }

    std::uint64_t staticRevision() const { return m_staticRevision; }

    DirectionalLight sun;
    /// Rewritten by the scene's sync every frame; the renderer picks the nearest.
    std::vector<PointLight> pointLights;
    Environment environment;

private:
    struct Entry {
        MeshInstance instance;
        std::uint32_t generation = 0;
        bool live = false;
    };
    Entry* live(InstanceId id);
    const Entry* live(InstanceId id) const;
    void touched(const Entry& entry);

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_free;
    std::size_t m_live = 0;
    std::uint64_t m_staticRevision = 0;
    std::vector<std::shared_ptr<const ParticleSystem>> m_particles;
};

}  // namespace engine::render
