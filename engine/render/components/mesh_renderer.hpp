#pragma once
// MeshRenderer: draws a mesh at its object's pose, one material per
// sub-mesh. The RenderSystem mirrors it into the frame's RenderScene while
// it is live (enabled, on an active object, with a mesh); without a
// RenderSystem (headless runs) it is plain data.
//
// Materials. The renderer starts with shared materials (the assets named in
// its "materials" field, or ones set from code): changing a shared material
// changes every renderer that uses it. material()/materials() give this
// renderer's own copies instead, cloned from the shared ones on first use,
// so that one car's paint can change without touching the others. Setting
// the materials again drops the own copies.
//
// Static renderers (isStatic) are merged into the renderer's static batches:
// for scenery that does not move, change or switch during play. Every change
// to one makes the renderer rebuild the batches.
//
// Scene-file fields: mesh, materials, enabled, castShadows, receiveShadows,
// isStatic; for scripts also materialColor, materialMetallic and
// materialGlossiness, which read slot 0's material and write this
// renderer's own copy of it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/material_slots.hpp"
#include "engine/render/render_scene.hpp"

namespace engine::render {

class SceneSync;

class MeshRenderer final : public Reflected<MeshRenderer, Component> {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    static void reflect(TypeBuilder<MeshRenderer>& t);

    MeshRenderer() = default;
    ~MeshRenderer() override;

    /// The mesh asset; setting one replaces the mesh.
    std::shared_ptr<MeshAsset> meshAsset() const { return m_meshAsset; }
    void setMeshAsset(std::shared_ptr<MeshAsset> asset);
    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    /// A mesh made at run time, without an asset.
    void setMesh(std::shared_ptr<const Mesh> mesh);

    /// The material assets per slot (null for slots set from code).
    const std::vector<std::shared_ptr<MaterialAsset>>& materialAssets() const { return m_materialAssets; }
    /// Shares each asset's material, one slot per asset.
    void setMaterialAssets(std::vector<std::shared_ptr<MaterialAsset>> assets);

    std::size_t materialCount() const { return m_slots.size(); }
    /// What slot i draws now (shared, or the own copy once made); null when unset.
    std::shared_ptr<Material> sharedMaterial(std::size_t slot = 0) const { return m_slots.get(slot); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_slots.all(); }
    void setSharedMaterial(std::size_t slot, std::shared_ptr<Material> material);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of slot i (cloned on first use); null for an
    /// unset slot.
    std::shared_ptr<Material> material(std::size_t slot = 0);
    /// Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    bool hasOwnMaterial(std::size_t slot = 0) const { return m_slots.isOwn(slot); }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool castShadows() const { return m_castShadows; }
    void setCastShadows(bool cast);
    bool receiveShadows() const { return m_receiveShadows; }
    void setReceiveShadows(bool receive);
    bool isStatic() const { return m_isStatic; }
    void setStatic(bool isStatic);

    /// Slot 0's colour (sRGB, alpha opacity); white without a material.
    Color materialColor() const;
    void setMaterialColor(Color color);
    /// Slot 0's metallic and glossiness, 0..1.
    float materialMetallic() const;
    void setMaterialMetallic(float metallic);
    float materialGlossiness() const;
    void setMaterialGlossiness(float glossiness);

    /// Counts changes that the render scene's instance must follow (mesh,
    /// materials, flags); not colour or other material values, which the
    /// renderer reads from the materials every frame.
    std::uint64_t revision() const { return m_revision; }

private:
    friend class SceneSync;

    /// The instance that draws this renderer, kept by the RenderSystem.
    struct Binding {
        std::shared_ptr<RenderScene> scene;  ///< null while nothing is drawn
        InstanceId instance;
        std::uint64_t revision = 0;  ///< the renderer's revision the instance shows
    };

    void changed() { ++m_revision; }

    std::shared_ptr<MeshAsset> m_meshAsset;
    std::shared_ptr<const Mesh> m_mesh;
    std::vector<std::shared_ptr<MaterialAsset>> m_materialAssets;
    MaterialSlots m_slots;
    bool m_enabled = true;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    bool m_isStatic = false;
    std::uint64_t m_revision = 0;
    Binding m_binding;
};

}  // namespace engine::render
