/*
 * Registers a mesh loader that builds simple shapes in code instead of reading files. A requested
 * path loses its prefix, the rest is looked up in kPrimitives, and the matching function's mesh
 * goes through makeMeshAsset, which validates it.
 */
#include "engine/render/components/primitive_meshes.hpp"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/components/render_assets.hpp"
#include "engine/render/mesh_builder.hpp"

namespace engine::render {
namespace {

Mesh cylinderAlongY() {
    Mesh mesh = makeCylinder({0.5f, 0.0f, 2.0f, 32});
    // Built around X (the way wheels turn); a quarter turn about Z stands it up.
    transform(mesh, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    return mesh;
}

// Lambdas without captures convert to plain function pointers, so the table stores no meshes and a
// shape is built only when loaded.
const std::array<std::pair<const char*, Mesh (*)()>, 4> kPrimitives{{
    {"cube", [] { return makeBox(glm::vec3(1.0f)); }},
    {"plane", [] { return makePlane({{10.0f, 10.0f}, {1, 1}, {1.0f, 1.0f}}); }},
    {"sphere", [] { return makeSphere(0.5f, 32, 16); }},
    {"cylinder", cylinderAlongY},
}};

}  // namespace

void registerPrimitiveMeshes(AssetLibrary& assets) {
    assets.addLoader(
        MeshAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<Asset> {
            // Relies on the path starting with the prefix this loader is registered under:
            // "models/primitives/cube" leaves "cube".
            const std::string_view name = path.substr(kPrimitivesPrefix.size());
            std::string known;
            for (const auto& [candidate, build] : kPrimitives) {
                if (name == candidate) return makeMeshAsset(path, build());
                known += known.empty() ? candidate : std::string(", ") + candidate;
            }
            throw AssetError(fmt::format("{}: no such primitive mesh (there are {})", path, known));
        },
        std::string(kPrimitivesPrefix));
}

}  // namespace engine::render
