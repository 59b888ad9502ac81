#pragma once
// The renderer's assets, so that scene and template files can name them:
//
//   { "type": "MeshRenderer", "fields": {
//       "mesh": {"asset": "models/primitives/cube"},
//       "materials": [{"asset": "materials/Concrete"}] } }
//
//   kind "mesh"      MeshAsset: a shared, unchanging mesh. Made by generators
//                    (no mesh files are read); "models/primitives/" serves
//                    cube, plane, sphere and cylinder (primitive_meshes.hpp).
//   kind "material"  MaterialAsset: "materials/<name>" is read from
//                    content/materials/<name>.json (format in material_file.hpp).
//   kind "texture"   TextureAsset: "<path>" is read from content/<path>.png
//                    (sRGB colour, repeating, mip-mapped).
//
// Adding a generator. Register a loader for your own path prefix; the
// longest matching prefix wins, so generators sit beside the file loaders:
//
//   assets.addLoader(engine::render::MeshAsset::kAssetKind,
//       [](const std::filesystem::path& contentDir, std::string_view path) -> std::shared_ptr<engine::Asset> {
//           // `path` is the whole asset path, "models/cars/Kestrel/Body".
//           return engine::render::makeMeshAsset(path, buildBody(path));
//       }, "models/cars/");
//
// The contract for a loader of any of the three kinds:
//   - it is called at most once per path (the library keeps the result) and
//     on the thread that asked, so it may load other assets (a material its
//     textures) through the AssetLibrary it captured;
//   - it returns the asset or throws engine::AssetError naming the path (and
//     the file and JSON pointer when data was read) with the reason: an
//     unknown name, bad data. Scene files turn that into a warning naming
//     the scene file and field, and leave the field empty;
//   - meshes go through makeMeshAsset, which refuses meshes the renderer
//     could not draw (see Mesh::validationError); sub-mesh i is drawn with
//     the renderer's material i, so document the sub-mesh order of your model;
//   - a material loader returns a fresh Material: the one MaterialAsset is
//     shared by every renderer that names it (own copies are per renderer,
//     see mesh_renderer.hpp).
// Assets made once by code can instead be added with AssetLibrary::add
// (prefer "textures/generated/..." and "materials/generated/..." paths for
// those, so that they never shadow a content file).

#include <memory>
#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

class MeshAsset final : public Asset {
public:
    static constexpr const char* kAssetKind = "mesh";

    /// Takes a mesh that passed validation (use makeMeshAsset).
    explicit MeshAsset(std::shared_ptr<const Mesh> mesh) : m_mesh(std::move(mesh)) {}
    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }

private:
    std::shared_ptr<const Mesh> m_mesh;
};

class MaterialAsset final : public Asset {
public:
    static constexpr const char* kAssetKind = "material";

    explicit MaterialAsset(std::shared_ptr<Material> material) : m_material(std::move(material)) {}
    /// The shared material: a change shows on every renderer that uses it
    /// and has no own copy.
    const std::shared_ptr<Material>& material() const { return m_material; }

private:
    std::shared_ptr<Material> m_material;
};

class TextureAsset final : public Asset {
public:
    static constexpr const char* kAssetKind = "texture";

    explicit TextureAsset(std::shared_ptr<const Texture> texture) : m_texture(std::move(texture)) {}
    const std::shared_ptr<const Texture>& texture() const { return m_texture; }

private:
    std::shared_ptr<const Texture> m_texture;
};

/// A mesh asset for `path`; throws AssetError naming the path and the fault
/// when the renderer could not draw the mesh.
std::shared_ptr<MeshAsset> makeMeshAsset(std::string_view path, Mesh mesh);

/// Registers the texture and material file loaders and the primitive meshes
/// ("models/primitives/").
void registerRenderAssets(AssetLibrary& assets);

}  // namespace engine::render
