// Material files, textures and the primitive meshes as assets.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/components/material_file.hpp"
#include "tests/engine/render/components/render_fixture.hpp"

namespace engine::render {
namespace {

// Loads materials, textures and primitive meshes through a test engine's assets and checks the
// values that come out, or the error text when the input is refused. One helper casts a loaded
// asset to its material; the other turns a thrown AssetError into text that a test can search.
// Parser errors are also tried straight from JSON strings, in a parameterised suite that needs no
// engine and no files. Tests that do need an engine build their own, so they share no loaded
// assets.
std::shared_ptr<Material> loadMaterial(Engine& engine, std::string_view path) {
    auto asset = std::dynamic_pointer_cast<MaterialAsset>(engine.assets().load(MaterialAsset::kAssetKind, path));
    return asset ? asset->material() : nullptr;
}

// Gives back the message of an AssetError. Any other exception type passes through and fails the
// calling test.
std::string loadError(Engine& engine, std::string_view kind, std::string_view path) {
    try {
        engine.assets().load(kind, path);
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

TEST(MaterialFile, ReadsEveryProperty) {
    test::RenderTestEngine engine;
    const std::shared_ptr<Material> paint = loadMaterial(engine, "materials/Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->name, "materials/Paint");
    EXPECT_EQ(paint->color, glm::vec4(0.8f, 0.1f, 0.1f, 1.0f)) << "three numbers leave alpha at 1";
    EXPECT_FLOAT_EQ(paint->metallic, 0.6f);
    EXPECT_FLOAT_EQ(paint->smoothness, 0.85f);
    EXPECT_EQ(paint->glossColor, glm::vec3(1.0f, 0.9f, 0.8f));
    EXPECT_EQ(paint->emissionColor, glm::vec3(2.0f, 1.5f, 0.5f)) << "emission may exceed 1";
    EXPECT_EQ(paint->tintColor, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(paint->mainTextureScale, glm::vec2(4.0f, 2.0f));
    EXPECT_EQ(paint->mainTextureOffset, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(paint->blend, BlendMode::Transparent);
    EXPECT_FALSE(paint->lit);
    ASSERT_NE(paint->mainTexture, nullptr);
    EXPECT_EQ(paint->mainTexture->image.width, 4);
    EXPECT_EQ(paint->mainTexture->image.at(1, 0), glm::u8vec4(128, 128, 128, 255));
    // Compares the pointers, not the contents: a second load that parsed the file again would give
    // an equal material and still fail.
    EXPECT_EQ(loadMaterial(engine, "materials/Paint"), paint) << "one material per asset path, shared";
}

// One material that must be refused, with the place its error has to name.
struct BadMaterial {
    const char* json;
    // A JSON pointer: keys by name, array elements by zero-based index, and "/" for the document
    // as a whole.
    const char* pointer;
};

class MaterialFileErrors : public ::testing::TestWithParam<BadMaterial> {};

TEST_P(MaterialFileErrors, NameTheFileAndPointer) {
    // Throws for each path, so the "textures/none" case shows that a failed lookup is reported at
    // /_MainTex of the material and does not escape with only the lookup's own text.
    const TextureLookup noTextures = [](std::string_view path) -> std::shared_ptr<const Texture> {
        throw AssetError(std::string(path) + ": not here");
    };
    try {
        // If this returns, the input was accepted and FAIL ends the test. FAIL returns and does
        // not throw, so the catch below cannot swallow it.
        parseMaterial(nlohmann::json::parse(GetParam().json), "materials/X.json", noTextures);
        FAIL() << "accepted " << GetParam().json;
    } catch (const AssetError& e) {
        // The closing colon pins the whole pointer. For [1, "red", 0] the text must hold
        // "materials/X.json at /_Color/1:", and an error that blamed only /_Color would not match.
        EXPECT_NE(std::string(e.what()).find(std::string("materials/X.json at ") + GetParam().pointer + ":"),
                  std::string::npos)
            << e.what();
    }
}

// A wrong element is named by its index: the -1 in [1, -1, 0] is /1 and the 2 in [1, 1, 1, 2] is
// /3. A wrong length or type is blamed on the key itself. Unknown keys are errors too, and in a
// pointer "~" is written ~0 and "/" is written ~1, so the key a/b~c becomes /a~1b~0c.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialFileErrors,
    ::testing::Values(BadMaterial{R"([1, 2])", "/"}, BadMaterial{R"({"_Metallic": 1.5})", "/_Metallic"},
                      BadMaterial{R"({"_Glossiness": "high"})", "/_Glossiness"},
                      BadMaterial{R"({"_Color": [1, 1]})", "/_Color"},
                      BadMaterial{R"({"_Color": [1, "red", 0]})", "/_Color/1"},
                      BadMaterial{R"({"_EmissionColor": [1, -1, 0]})", "/_EmissionColor/1"},
                      BadMaterial{R"({"_TintColor": [1, 1, 1, 2]})", "/_TintColor/3"},
                      BadMaterial{R"({"tiling": [1]})", "/tiling"}, BadMaterial{R"({"blend": "Glow"})", "/blend"},
                      BadMaterial{R"({"unlit": 1})", "/unlit"}, BadMaterial{R"({"_MainTex": 3})", "/_MainTex"},
                      BadMaterial{R"({"_MainTex": "textures/none"})", "/_MainTex"},
                      BadMaterial{R"({"_Colour": [1, 1, 1]})", "/_Colour"},
                      BadMaterial{R"({"a/b~c": 1})", "/a~1b~0c"}));

TEST(MaterialFile, ErrorsFromFilesNameTheFile) {
    test::RenderTestEngine engine;
    const std::string wrongType = loadError(engine, "material", "materials/WrongType");
    EXPECT_NE(wrongType.find("WrongType.json at /_Metallic: expected a number"), std::string::npos) << wrongType;
    const std::string missing = loadError(engine, "material", "materials/MissingTexture");
    // Both ends must be in the message: the material and key that asked for the texture, and the
    // texture path that could not be found.
    EXPECT_NE(missing.find("MissingTexture.json at /_MainTex"), std::string::npos) << missing;
    EXPECT_NE(missing.find("textures/nowhere"), std::string::npos) << missing;
    const std::string syntax = loadError(engine, "material", "materials/Syntax");
    EXPECT_NE(syntax.find("Syntax.json:2:"), std::string::npos) << syntax;
    const std::string absent = loadError(engine, "material", "materials/Absent");
    EXPECT_NE(absent.find("Absent.json"), std::string::npos) << absent;
}

TEST(TextureAsset, ReadsPngAndNamesBrokenFiles) {
    test::RenderTestEngine engine;
    // The cast gives null for an asset of another type, which the assertion below catches before
    // the texture is read.
    auto checker = std::dynamic_pointer_cast<TextureAsset>(engine.assets().load("texture", "textures/checker"));
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->texture()->image.height, 4);
    EXPECT_TRUE(checker->texture()->srgb);
    const std::string broken = loadError(engine, "texture", "textures/broken");
    EXPECT_NE(broken.find("textures/broken"), std::string::npos) << broken;
    EXPECT_NE(broken.find("cannot be decoded"), std::string::npos) << broken;
}

// A primitive's name and the full extent of its bounds along each axis, not half of it.
struct Primitive {
    const char* name;
    glm::vec3 size;
};

class PrimitiveMeshes : public ::testing::TestWithParam<Primitive> {};

TEST_P(PrimitiveMeshes, AreCentredAndSized) {
    test::RenderTestEngine engine;
    const std::string path = std::string("models/primitives/") + GetParam().name;
    auto asset = std::dynamic_pointer_cast<MeshAsset>(engine.assets().load(MeshAsset::kAssetKind, path));
    ASSERT_NE(asset, nullptr);
    const Mesh& mesh = *asset->mesh();
    EXPECT_EQ(mesh.validationError(), std::nullopt);
    EXPECT_EQ(mesh.subMeshes.size(), 1u);
    const Bounds bounds = mesh.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        // The plane's zero height is expected, so flat bounds are accepted. With the centre at 0,
        // the cylinder's height of 2 runs from -1 to 1 on y. The tolerance leaves room for
        // rounding in the vertices.
        EXPECT_NEAR(bounds.size()[axis], GetParam().size[axis], 1e-4f) << path << " axis " << axis;
        EXPECT_NEAR(bounds.centre()[axis], 0.0f, 1e-4f) << path << " axis " << axis;
    }
}

// The last argument names each case after its shape. Test names must be unique and made of
// letters, digits or underscores, so a new shape's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshes,
                         ::testing::Values(Primitive{"cube", {1.0f, 1.0f, 1.0f}}, Primitive{"plane", {10.0f, 0.0f, 10.0f}},
                                           Primitive{"sphere", {1.0f, 1.0f, 1.0f}},
                                           Primitive{"cylinder", {1.0f, 2.0f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshes, UnknownNameListsTheKnownOnes) {
    test::RenderTestEngine engine;
    const std::string error = loadError(engine, "mesh", "models/primitives/torus");
    EXPECT_NE(error.find("models/primitives/torus"), std::string::npos) << error;
    // Searched as one string, so the order of the names in the message matters as well as their
    // presence.
    EXPECT_NE(error.find("cube, plane, sphere, cylinder"), std::string::npos) << error;
}

TEST(MeshAsset, RefusesMeshesTheRendererCannotDraw) {
    Mesh broken;
    broken.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Normals and uvs get the same count as the three positions, so mismatched array lengths are
    // not what gets refused.
    broken.normals = broken.positions;
    broken.uvs.resize(3);
    // Three vertices allow the indices 0 to 2, so 7 points past the end.
    broken.subMeshes = {{{0, 1, 7}}};
    try {
        makeMeshAsset("models/test/Broken", broken);
        FAIL() << "an index past the vertices was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("models/test/Broken"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine::render
