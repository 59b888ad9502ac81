/*
 * Sorts a frame's draw items into lists by blend mode and turns them into runs, each covering one
 * contiguous slice of a shared instance stream. Adding an item only records it; build() does the
 * sorting and appends instance values in run order, so a run needs just a first index and a count.
 * Lists and runs persist until clear(), so it must come before the next frame's items. Meshes and
 * materials are held by raw pointer and must outlive the runs.
 */
#include "engine/render/gl/draw_queue.hpp"

#include <algorithm>
#include <tuple>

namespace engine::render::gl {

void DrawQueue::clear() {
    m_opaque.clear();
    m_transparent.clear();
    m_additive.clear();
    m_multiply.clear();
    m_shadow.clear();
    m_opaqueRuns.clear();
    m_transparentRuns.clear();
    m_shadowRuns.clear();
}

void DrawQueue::add(const GpuMesh* mesh, std::uint32_t subMesh, const Material* material, bool receiveShadows,
                    std::uint32_t instance, float viewDepth) {
    switch (material->effectiveBlend()) {
    case BlendMode::Opaque:
        m_opaque.push_back({mesh, subMesh, material, material->lookHash(), receiveShadows, instance, viewDepth});
        break;
    case BlendMode::Additive:
        m_additive.push_back({mesh, subMesh, material, material->lookHash(), receiveShadows, instance, viewDepth});
        break;
    case BlendMode::Multiply:
        m_multiply.push_back({mesh, subMesh, material, material->lookHash(), receiveShadows, instance, viewDepth});
        break;
    case BlendMode::Transparent:
        // The look stays 0 because these items are never merged, so a hash would go unused.
        m_transparent.push_back({mesh, subMesh, material, 0, receiveShadows, instance, viewDepth});
        break;
    }
}

void DrawQueue::addShadowCaster(const GpuMesh* mesh, std::uint32_t instance) {
    // Sub-mesh, look and material are the same for every caster, so only the mesh separates runs;
    // the null materials compare equal before looksLike could be called on them.
    m_shadow.push_back({mesh, 0, nullptr, 0, false, instance, 0.0f});
}

void DrawQueue::group(std::vector<Item>& items, const std::vector<InstanceData>& instances,
                      std::vector<InstanceData>& stream, std::vector<DrawRun>& runs, bool wholeMesh) {
    // The material pointer comes last so that items of one material sit
    // together even when two looks collide in the hash.
    const auto key = [](const Item& i) { return std::make_tuple(i.mesh, i.subMesh, i.look, i.receiveShadows, i.material); };
    const auto sameRun = [](const Item& a, const Item& b) {
        if (a.mesh != b.mesh || a.subMesh != b.subMesh || a.look != b.look || a.receiveShadows != b.receiveShadows) {
            return false;
        }
        // Equal hashes do not prove equal looks, so two different material objects are merged only
        // when looksLike agrees.
        return a.material == b.material || a.material->looksLike(*b.material);
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return key(a) < key(b); });
    for (std::size_t i = 0; i < items.size();) {
        std::size_t end = i + 1;
        while (end < items.size() && sameRun(items[i], items[end])) ++end;
        const Item& first = items[i];
        DrawRun run;
        run.mesh = first.mesh;
        run.range = wholeMesh ? first.mesh->allIndices() : first.mesh->subMeshes()[first.subMesh];
        run.material = first.material;
        run.receiveShadows = first.receiveShadows;
        // Read before the instances are appended: with 10 already in the stream and items A, A, B,
        // the runs become (10, 2) and (12, 1).
        run.firstInstance = stream.size();
        run.instanceCount = end - i;
        for (std::size_t k = i; k < end; ++k) stream.push_back(instances[items[k].instance]);
        runs.push_back(run);
        i = end;
    }
}

void DrawQueue::build(const std::vector<InstanceData>& instances, std::vector<InstanceData>& stream) {
    group(m_opaque, instances, stream, m_opaqueRuns, false);
    group(m_shadow, instances, stream, m_shadowRuns, true);
    // This step and the two below append to the same run list, so their order is the order of that
    // list.
    group(m_multiply, instances, stream, m_transparentRuns, false);
    std::sort(m_transparent.begin(), m_transparent.end(),
              [](const Item& a, const Item& b) { return a.viewDepth > b.viewDepth; });
    for (const Item& item : m_transparent) {
        m_transparentRuns.push_back({item.mesh, item.mesh->subMeshes()[item.subMesh], item.material,
                                     item.receiveShadows, stream.size(), 1});
        stream.push_back(instances[item.instance]);
    }
    group(m_additive, instances, stream, m_transparentRuns, false);
}

}  // namespace engine::render::gl
