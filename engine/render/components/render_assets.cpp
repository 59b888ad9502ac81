/*
 * Registers the loaders for textures, materials and primitive meshes with the asset library.
 * Loading a material calls back into the same library for each texture it names, so one load can
 * nest another. Failures to read an image or validate a mesh are reported as AssetError.
 */
#include "engine/render/components/render_assets.hpp"

#include <fmt/format.h>

#include "engine/render/components/material_file.hpp"
#include "engine/render/components/primitive_meshes.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_error.hpp"

namespace engine::render {

std::shared_ptr<MeshAsset> makeMeshAsset(std::string_view path, Mesh mesh) {
    // Checked before the mesh becomes const and shared, so no MeshAsset made here holds a mesh
    // that failed validation.
    if (auto error = mesh.validationError()) throw AssetError(fmt::format("{}: the mesh cannot be drawn: {}", path, *error));
    return std::make_shared<MeshAsset>(std::make_shared<const Mesh>(std::move(mesh)));
}

void registerRenderAssets(AssetLibrary& assets) {
    assets.addLoader(TextureAsset::kAssetKind, [](const std::filesystem::path& contentDir, std::string_view path) {
        try {
            // Asset paths carry no extension: "textures/asphalt" reads textures/asphalt.png under
            // the content directory.
            return std::make_shared<TextureAsset>(makeTexture(loadImage(contentDir / (std::string(path) + ".png"))));
        } catch (const RenderError& e) {
            throw AssetError(fmt::format("texture {}: {}", path, e.what()));
        }
    });

    // The loaders live inside the library, which therefore outlives them:
    // the material loader may keep a pointer to it for the textures it names.
    AssetLibrary* library = &assets;
    const TextureLookup textures = [library](std::string_view path) {
        // The cast gives null for an asset of another type, which the next line reports instead of
        // dereferencing.
        auto asset = std::dynamic_pointer_cast<TextureAsset>(library->load(TextureAsset::kAssetKind, path));
        if (!asset) throw AssetError(fmt::format("asset {} is not a texture", path));
        return asset->texture();
    };
    assets.addLoader(
        MaterialAsset::kAssetKind,
        [textures](const std::filesystem::path& contentDir, std::string_view path) {
            std::shared_ptr<Material> material =
                readMaterialFile(contentDir / (std::string(path) + ".json"), textures);
            // The material is named after its asset path here, since the parser sets no name.
            material->name = std::string(path);
            return std::make_shared<MaterialAsset>(std::move(material));
        },
        "materials/");

    registerPrimitiveMeshes(assets);
}

}  // namespace engine::render
