#pragma once
// GL adapter: a frame's dynamic draws. Items sharing mesh, sub-mesh and a
// material that looks alike (the same object, or a copy still equal to it)
// become one instanced draw; so do additive items (glows, lamps) and
// multiplying ones (shadows under cars), whose result does not depend on
// their order; alpha-blended items are drawn one by one from far to near;
// shadow casters are grouped by mesh alone.

#include <cstdint>
#include <vector>

#include "engine/render/gl/gpu_mesh.hpp"
#include "engine/render/material.hpp"

namespace engine::render::gl {

struct DrawRun {
    const GpuMesh* mesh = nullptr;
    IndexRange range;
    const Material* material = nullptr;  ///< null in the shadow pass
    bool receiveShadows = true;
    std::size_t firstInstance = 0;  ///< index into the frame's instance stream
    std::size_t instanceCount = 0;
};

class DrawQueue {
public:
    void clear();
    /// `viewDepth` (metres along the view) orders transparent items.
    void add(const GpuMesh* mesh, std::uint32_t subMesh, const Material* material, bool receiveShadows,
             std::uint32_t instance, float viewDepth);
    void addShadowCaster(const GpuMesh* mesh, std::uint32_t instance);

    /// Groups the items into runs and writes their instances, in run order,
    /// to `stream` (after what it already holds); `instances` are the
    /// frame's instance values that add() referred to by index.
    void build(const std::vector<InstanceData>& instances, std::vector<InstanceData>& stream);

    const std::vector<DrawRun>& opaque() const { return m_opaqueRuns; }
    /// The multiplying runs, the alpha-blended runs from far to near, then the additive runs.
    const std::vector<DrawRun>& transparent() const { return m_transparentRuns; }
    const std::vector<DrawRun>& shadow() const { return m_shadowRuns; }

private:
    struct Item {
        const GpuMesh* mesh;
        std::uint32_t subMesh;
        const Material* material;
        std::size_t look;  ///< the material's look hash (0 for shadow casters)
        bool receiveShadows;
        std::uint32_t instance;
        float viewDepth;
    };
    static void group(std::vector<Item>& items, const std::vector<InstanceData>& instances,
                      std::vector<InstanceData>& stream, std::vector<DrawRun>& runs, bool wholeMesh);

    std::vector<Item> m_opaque;
    std::vector<Item> m_transparent;
    std::vector<Item> m_additive;
    std::vector<Item> m_multiply;
    std::vector<Item> m_shadow;
    std::vector<DrawRun> m_opaqueRuns;
    std::vector<DrawRun> m_transparentRuns;
    std::vector<DrawRun> m_shadowRuns;
};

}  // namespace engine::render::gl
