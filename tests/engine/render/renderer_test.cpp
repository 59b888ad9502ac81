// Draws small scenes off-screen and checks them against tolerances: which
// regions are brighter, darker, warmer; never exact pixels.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/shader_sources.hpp"
#include "engine/render/mesh_bake.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/particle_presets.hpp"
#include "engine/render/renderer.hpp"
#include "tests/engine/render/offscreen_gl.hpp"
#include "tests/engine/render/test_scene.hpp"

namespace engine::render {
namespace {

using test::brightestAround;
using test::luminance;
using test::meanAround;
using test::toPixel;

// Draws scenes with a real renderer and judges the captured frames by regions, draw counts and
// logged errors. Each test gets its own Renderer, at quality level 2 until it sets another, while
// the window and its GL context are shared by the process. Tests go through draw(), which renders,
// captures and may save the frame; lastFrameStats() then describes that latest draw. World points
// become pixels through toPixel(), which needs the camera and size the frame was drawn with. Most
// tests draw a scene twice or more with one thing changed and compare the results, so they depend
// little on absolute brightness.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On a skip the macro returns from SetUp and GoogleTest leaves out the test body, so the
        // null window and renderer are never used.
        REQUIRE_GL_CONTEXT();
        // The window is borrowed; OffscreenGl owns it and it outlives the fixture.
        m_window = test::OffscreenGl::get().window();
        m_renderer = std::make_unique<Renderer>(qualityLevel(2));
    }

    glm::ivec2 size() const { return m_window->pixelSize(); }

    /// Set COUNTERSTEER_RENDER_TEST_OUTPUT to a folder to keep every frame
    /// the tests draw, named after the test, for looking at by eye.
    Image draw(const RenderScene& scene, const Camera& camera) {
        m_renderer->render(scene, camera, size());
        Image frame = m_renderer->captureFrame();
        if (const char* folder = std::getenv("COUNTERSTEER_RENDER_TEST_OUTPUT")) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            // Names of parameterised tests contain a slash, as in
            // "Stats_CountEveryDrawOfTheFrame/0", which would otherwise be read as a folder.
            std::replace(name.begin(), name.end(), '/', '_');
            // The counter belongs to the fixture, so it starts at 0 for each test and numbers the
            // frames in the order they were drawn.
            savePng(frame, std::filesystem::path(folder) / (name + "_" + std::to_string(m_frames++) + ".png"));
        }
        return frame;
    }

    Renderer& renderer() { return *m_renderer; }

private:
    platform::Window* m_window = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    int m_frames = 0;
};

// Follows the light from the point down to the ground at y = 0. For a point 2 m up and light along
// (1, -1, 0), d.y is about -0.707, the step is 2 / 0.707 = 2.83, and the shadow lands 2 m along x.
// The light must point downwards: a level one divides by zero.
glm::vec3 groundShadowOf(const glm::vec3& point, const glm::vec3& lightDirection) {
    const glm::vec3 d = glm::normalize(lightDirection);
    return point + d * (point.y / -d.y);
}

// With lighting off, the drawn colour does not depend on the sun or on shadows.
std::shared_ptr<Material> unlit(glm::vec4 colour) {
    auto m = std::make_shared<Material>();
    m->color = colour;
    m->lit = false;
    return m;
}

// The scene's sun and the quality settings each have a say; a shadow is expected only when both
// allow one.
struct ShadowCase {
    ShadowMode mode;
    bool shadowsInQuality;
    bool expectShadow;
};

class ShadowModeTest : public RendererTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowModeTest, Render_ShadowRegionIsDarkerThanLitGroundOnlyWithShadows) {
    test::TestScene t = test::makeTestScene();
    t.scene.sun.shadows = GetParam().mode;
    QualitySettings quality = qualityLevel(2);
    quality.shadows = GetParam().shadowsInQuality;
    renderer().setQuality(quality);
    const Image frame = draw(t.scene, t.camera);

    // Starts 0.75 m above the box's centre and follows the sun to the ground, which gives a spot
    // the box must shade. The lit spot is on the same ground, 2.5 m to the other side along z.
    const glm::vec3 shadowPoint = groundShadowOf(t.boxCentre + glm::vec3(0.0f, 0.75f, 0.0f), t.scene.sun.direction);
    const glm::vec3 litPoint(t.boxCentre.x, 0.0f, t.boxCentre.z - 2.5f);
    const float shadowed = luminance(meanAround(frame, toPixel(t.camera, shadowPoint, size())));
    const float lit = luminance(meanAround(frame, toPixel(t.camera, litPoint, size())));
    // The gap between 0.7 and 0.92 is deliberate room: a faint shadow fails the first check, and a
    // faint darkening where none belongs fails the second.
    if (GetParam().expectShadow) {
        EXPECT_LT(shadowed, 0.7f * lit);
    } else {
        EXPECT_GT(shadowed, 0.92f * lit);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ShadowModeTest,
                         ::testing::Values(ShadowCase{ShadowMode::Soft, true, true},
                                           ShadowCase{ShadowMode::Hard, true, true},
                                           ShadowCase{ShadowMode::None, true, false},
                                           ShadowCase{ShadowMode::Soft, false, false}));

// Pixels along a row across a shadow's edge whose brightness lies between
// the shadowed and the lit level.
int penumbraPixels(const Image& frame, int row, int fromX, int toX, float shadowed, float lit) {
    int count = 0;
    for (int x = fromX; x < toX; ++x) {
        // Rescales brightness so that 0 is full shadow and 1 is full light; the two levels must
        // differ. With levels 0.2 and 0.6, a pixel at 0.4 gives 0.5 and counts, while one at 0.25
        // gives 0.125 and does not.
        const float t = (luminance(glm::vec4(frame.at(x, row)) / 255.0f) - shadowed) / (lit - shadowed);
        if (t > 0.15f && t < 0.85f) ++count;
    }
    return count;
}

TEST_F(RendererTest, Render_SoftShadowEdgeIsWiderThanHard) {
    // A 2 m cube seen from straight above; the sun throws its shadow towards
    // +X, where the top face's right edge lands near x = 3 m.
    int penumbra[2] = {0, 0};
    for (int soft = 0; soft < 2; ++soft) {
        test::TestScene t = test::makeTestScene();
        // The spheres go so that only the cube's shadow crosses the measured row.
        t.scene.remove(t.matteId);
        t.scene.remove(t.metallicId);
        t.scene.setWorld(t.boxId, glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}), glm::vec3(4.0f / 3.0f)));
        t.scene.sun.shadows = soft ? ShadowMode::Soft : ShadowMode::Hard;
        // The tiny offset in z keeps the view from being exactly vertical, where an up direction
        // along y would leave the camera's roll undefined.
        t.camera = Camera::lookingAt({0.0f, 12.0f, -0.001f}, {0.0f, 0.0f, 0.0f});
        const Image frame = draw(t.scene, t.camera);
        // The two points share a z and lie on either side of the shadow's edge near x = 3, so one
        // image row crosses it. The shadowed one must be further left, or the count would run over
        // no pixels.
        const glm::ivec2 shadowed = toPixel(t.camera, {2.0f, 0.0f, 0.5f}, size());
        const glm::ivec2 lit = toPixel(t.camera, {4.5f, 0.0f, 0.5f}, size());
        penumbra[soft] = penumbraPixels(frame, shadowed.y, shadowed.x, lit.x, luminance(meanAround(frame, shadowed, 1)),
                                        luminance(meanAround(frame, lit, 1)));
    }
    EXPECT_GT(penumbra[1], penumbra[0]);
}

TEST_F(RendererTest, Render_MetallicHighlightIsBrighterThanMatte) {
    test::TestScene t = test::makeTestScene();
    const Image frame = draw(t.scene, t.camera);
    const int radius = 14;  // pixels: about the spheres' size on screen
    // The peak is compared rather than the mean, because a highlight covers only a few pixels and
    // would be averaged away.
    const float matte = brightestAround(frame, toPixel(t.camera, t.matteCentre, size()), radius);
    const float metallic = brightestAround(frame, toPixel(t.camera, t.metallicCentre, size()), radius);
    EXPECT_GT(metallic, matte + 0.08f);
}

TEST_F(RendererTest, Render_GlossColourVisiblyTintsMetallicPaint) {
    const glm::vec3 glosses[2] = {{1.0f, 0.75f, 0.2f}, {0.2f, 0.5f, 1.0f}};  // gold, blue
    glm::vec4 upperHalf[2];
    for (int blue = 0; blue < 2; ++blue) {
        test::TestScene t = test::makeTestScene();
        // The scene's sphere uses this same material object, so changing it here changes what is
        // drawn.
        t.metallic->glossColor = glosses[blue];
        const Image frame = draw(t.scene, t.camera);
        // The upper half mirrors the sky and carries the sun's highlight.
        const glm::vec3 upper = t.metallicCentre + glm::vec3(0.0f, 0.5f, -0.5f) * t.sphereRadius;
        upperHalf[blue] = meanAround(frame, toPixel(t.camera, upper, size()), 4);
    }
    // Blue minus green separates the hues whatever the brightness: the gold gloss itself has 0.2 -
    // 0.75 = -0.55 and the blue one 1.0 - 0.5 = 0.5.
    EXPECT_GT(upperHalf[1].b - upperHalf[1].g, upperHalf[0].b - upperHalf[0].g + 0.08f);
}

TEST_F(RendererTest, Render_SkyHorizonIsLighterAndWarmerThanHigherUp) {
    test::TestScene t = test::makeTestScene();
    t.camera = Camera::lookingAt({0.0f, 1.7f, 0.0f}, {0.0f, 1.7f, -10.0f});  // away from the shapes
    const Image frame = draw(t.scene, t.camera);
    // A point 5 km away at eye height projects onto the horizon, which gives its image row. Rows
    // count downwards, so smaller ones are sky.
    const int horizon = toPixel(t.camera, {0.0f, 1.7f, -5000.0f}, size()).y;
    const glm::vec4 high = frame.meanColour(0, 0, frame.width, 4);
    const glm::vec4 low = frame.meanColour(0, horizon - 6, frame.width, horizon - 2);
    EXPECT_GT(luminance(low), luminance(high) + 0.05f);
    // Red minus blue stands for warmth, so a sky that only gets lighter towards the horizon does
    // not pass.
    EXPECT_GT(low.r - low.b, high.r - high.b + 0.05f);
}

TEST_F(RendererTest, Render_FogFadesFarGroundIntoTheHorizon) {
    test::TestScene t = test::makeTestScene();
    t.scene.environment.fog.density = 0.02f;
    // A darker ground stands out from the sky up close, so matching the sky far away has to come
    // from the fog.
    t.ground->color = {0.3f, 0.3f, 0.3f, 1.0f};
    t.camera = Camera::lookingAt({0.0f, 1.7f, 0.0f}, {0.0f, 1.7f, -10.0f});  // away from the shapes
    const Image frame = draw(t.scene, t.camera);
    const int horizon = toPixel(t.camera, {0.0f, 1.7f, -5000.0f}, size()).y;
    // The strips keep three rows away from the horizon on either side, so neither mixes sky with
    // ground.
    const glm::vec4 sky = frame.meanColour(0, horizon - 5, frame.width, horizon - 3);
    const glm::vec4 farGround = frame.meanColour(0, horizon + 3, frame.width, horizon + 5);
    const glm::vec4 nearGround = frame.meanColour(0, frame.height - 4, frame.width, frame.height);
    EXPECT_LT(glm::length(glm::vec3(farGround - sky)), 0.06f);
    EXPECT_GT(glm::length(glm::vec3(nearGround - sky)), 0.15f);
}

TEST_F(RendererTest, Capture_IsTheWholeFrameAtNativeSizeAndSurvivesPng) {
    test::TestScene t = test::makeTestScene();
    QualitySettings quality = qualityLevel(2);
    // The scene is drawn at half resolution, yet the captured frame must still have the window's
    // full pixel size.
    quality.resolutionScale = 0.5f;
    renderer().setQuality(quality);
    const Image frame = draw(t.scene, t.camera);
    ASSERT_EQ(frame.width, size().x);
    ASSERT_EQ(frame.height, size().y);

    const auto path = std::filesystem::path(::testing::TempDir()) / "capture_test.png";
    savePng(frame, path);
    const Image loaded = loadImage(path);
    EXPECT_EQ(loaded.width, frame.width);
    EXPECT_EQ(loaded.height, frame.height);
    // PNG is lossless, so the pixels must come back exactly and no tolerance is needed.
    EXPECT_EQ(loaded.pixels, frame.pixels);
    std::filesystem::remove(path);
}

class BatchingTest : public RendererTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BatchingTest, Render_ManyInstancesOfOneMaterialCostAsManyDrawsAsOne) {
    const bool isStatic = GetParam();
    const auto box = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
    const auto concrete = std::make_shared<Material>();
    int draws[2] = {0, 0};
    for (int many = 0; many < 2; ++many) {
        RenderScene scene;
        // The same scene is drawn with one box and with 200; equal draw counts show that the cost
        // does not grow with the number of instances.
        const int count = many ? 200 : 1;
        for (int i = 0; i < count; ++i) {
            MeshInstance instance;
            instance.mesh = box;
            instance.materials.setAllShared({concrete});
            // Lays the boxes out 20 to a row, 3 m apart. Number 45 is in column 5 of row 2, at x =
            // -15 and z = 16.
            instance.world = glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 20) * 3.0f - 30.0f, 0.5f,
                                                              10.0f + static_cast<float>(i / 20) * 3.0f});
            instance.isStatic = isStatic;
            scene.add(std::move(instance));
        }
        draw(scene, Camera::lookingAt({0.0f, 20.0f, -20.0f}, {0.0f, 0.0f, 20.0f}));
        // The statistics cover the last frame only, so they are read before the next draw replaces
        // them.
        draws[many] = renderer().lastFrameStats().drawCalls;
    }
    EXPECT_EQ(draws[1], draws[0]);
}

INSTANTIATE_TEST_SUITE_P(StaticAndInstanced, BatchingTest, ::testing::Bool());

// Cars and wheels paint their own copies of one material, pickups fade their
// own glows: copies that still look alike share a draw, a changed copy gets
// its own. Additive glows add up in any order, so they batch like opaque ones.
class MaterialCopiesTest : public RendererTest, public ::testing::WithParamInterface<BlendMode> {};

TEST_P(MaterialCopiesTest, Render_CopiesThatLookAlikeShareOneDraw) {
    const auto box = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
    Material paint;
    paint.color = {0.8f, 0.1f, 0.1f, 1.0f};
    paint.metallic = 0.6f;
    paint.blend = GetParam();
    // Draws 20 boxes, each with a separately allocated copy of the paint, and turns the first
    // `changed` copies blue. Sharing a draw therefore has to come from equal contents, not from
    // equal pointers.
    const auto frame = [&](int changed) {
        RenderScene scene;
        for (int i = 0; i < 20; ++i) {
            auto copy = std::make_shared<Material>(paint);
            copy->name = "Paint (Instance)";
            if (i < changed) copy->color = {0.1f, 0.2f, 0.9f, 1.0f};
            MeshInstance instance;
            instance.mesh = box;
            instance.materials.setAllShared({copy});
            instance.world = glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 5) * 3.0f - 6.0f, 0.5f,
                                                              10.0f + static_cast<float>(i / 5) * 3.0f});
            scene.add(std::move(instance));
        }
        draw(scene, Camera::lookingAt({0.0f, 20.0f, -20.0f}, {0.0f, 0.0f, 20.0f}));
        return renderer().lastFrameStats().drawCalls;
    };
    const int alike = frame(0);
    EXPECT_EQ(frame(1), alike + 1);
    EXPECT_EQ(frame(5), alike + 1);  // the five blue copies share theirs
}

INSTANTIATE_TEST_SUITE_P(OrderFree, MaterialCopiesTest,
                         ::testing::Values(BlendMode::Opaque, BlendMode::Additive, BlendMode::Multiply),
                         [](const auto& info) {
                             // Whatever is neither opaque nor additive is named Multiply. A
                             // further blend mode in the list needs a name of its own here, since
                             // GoogleTest rejects duplicates.
                             return info.param == BlendMode::Opaque ? "Opaque"
                                    : info.param == BlendMode::Additive ? "Additive" : "Multiply";
                         });

TEST_F(RendererTest, Render_AMultiplyingShadowDarkensTheGroundAsABlackSeeThroughOneDid) {
    float ground[3] = {0.0f, 0.0f, 0.0f};  // bare, under a see-through black sheet, under a multiplying one
    const glm::vec3 spot{0.5f, 0.0f, -1.5f};
    for (int kind = 0; kind < 3; ++kind) {
        test::TestScene t = test::makeTestScene();
        if (kind > 0) {
            auto shade = std::make_shared<Material>();
            // Black at alpha 0.6 lets 0.4 of the ground through, and the multiplying sheet has to
            // darken it by the same amount.
            shade->color = {0.0f, 0.0f, 0.0f, 0.6f};
            shade->lit = false;
            shade->blend = kind == 1 ? BlendMode::Transparent : BlendMode::Multiply;
            MeshInstance sheet;
            sheet.mesh = std::make_shared<Mesh>(makePlane({{3.0f, 3.0f}, {1, 1}, {1.0f, 1.0f}}));
            sheet.materials.setAllShared({shade});
            // Lifted by 2 cm so that the sheet and the ground do not compete for the same depth.
            sheet.world = glm::translate(glm::mat4(1.0f), spot + glm::vec3(0.0f, 0.02f, 0.0f));
            // A shadow cast by the sheet would darken the spot as well and hide what the blending
            // does.
            sheet.castShadows = false;
            t.scene.add(std::move(sheet));
        }
        ground[kind] = luminance(meanAround(draw(t.scene, t.camera), toPixel(t.camera, spot, size())));
    }
    EXPECT_LT(ground[2], ground[0] - 0.1f);
    EXPECT_NEAR(ground[2], ground[1], 0.01f);
}

// One scene, with or without a box, and the exact number of draws its frame may cost.
struct DrawCountCase {
    bool withBox;
    ShadowMode shadows;
    int drawCalls;  ///< sky and post always; box once per pass it is in
};

class DrawCountTest : public RendererTest, public ::testing::WithParamInterface<DrawCountCase> {};

TEST_P(DrawCountTest, Stats_CountEveryDrawOfTheFrame) {
    RenderScene scene;
    scene.sun.shadows = GetParam().shadows;
    if (GetParam().withBox) {
        MeshInstance instance;
        instance.mesh = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
        instance.materials.setAllShared({std::make_shared<Material>()});
        instance.world = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f});
        scene.add(std::move(instance));
    }
    draw(scene, Camera{});
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, GetParam().drawCalls);
}

// The empty scene costs 2 draws even with soft shadows, so a shadow pass with no casters issues
// none. The box adds one draw for colour, and one more when the sun casts shadows.
INSTANTIATE_TEST_SUITE_P(Counts, DrawCountTest,
                         ::testing::Values(DrawCountCase{false, ShadowMode::Soft, 2},
                                           DrawCountCase{true, ShadowMode::None, 3},
                                           DrawCountCase{true, ShadowMode::Soft, 4}));

// Pixels whose brightness lies clearly between a white shape and the black
// background: only edge pixels that multi-sampling blends.
int blendedEdgePixels(const Image& frame) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const float l = luminance(glm::vec4(frame.at(x, y)) / 255.0f);
            // The limits leave out near black and near white, so small deviations in the flat
            // areas do not count as blended edges.
            if (l > 0.2f && l < 0.8f) ++count;
        }
    }
    return count;
}

TEST_F(RendererTest, Render_MultiSamplingBlendsEdges) {
    RenderScene scene;
    scene.environment.fog.enabled = false;
    MeshInstance instance;
    instance.mesh = std::make_shared<Mesh>(makeBox(glm::vec3(2.0f)));
    instance.materials.setAllShared({unlit(glm::vec4(1.0f))});
    // Tilting the box by 20 degrees makes its edges cross pixels at a slant. Upright edges could
    // fall along pixel borders and leave little to blend.
    instance.world = glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 6.0f}), glm::radians(20.0f),
                                 glm::vec3(0.0f, 0.0f, 1.0f));
    scene.add(std::move(instance));
    Camera camera;
    camera.background = CameraBackground::SolidColour;
    camera.backgroundColour = glm::vec3(0.0f);
    // Without tone mapping, white and black keep their values and the fixed brightness limits stay
    // meaningful.
    camera.toneMapping.mapper = ToneMapper::None;
    int blended[2] = {0, 0};
    for (int msaa = 0; msaa < 2; ++msaa) {
        QualitySettings quality = qualityLevel(2);
        quality.msaaSamples = msaa ? 4 : 1;
        renderer().setQuality(quality);
        blended[msaa] = blendedEdgePixels(draw(scene, camera));
    }
    // One sample per pixel is either inside or outside the shape, so hardly any pixel may lie
    // between; the two allowed are tolerance.
    EXPECT_LE(blended[0], 2);
    EXPECT_GT(blended[1], 20);
}

// Standard deviation of the brightness, as the root of the mean square minus the squared mean.
// Half black and half white gives sqrt(0.5 - 0.25) = 0.5, a flat image gives 0. The frame must
// have pixels, as their number is the divisor.
float luminanceSpread(const Image& frame) {
    double sum = 0.0;
    double squares = 0.0;
    const double n = static_cast<double>(frame.width) * frame.height;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const double l = luminance(glm::vec4(frame.at(x, y)) / 255.0f);
            sum += l;
            squares += l * l;
        }
    }
    const double mean = sum / n;
    // Rounding can push the variance of a flat image slightly below zero, and the root of that
    // would be NaN.
    return static_cast<float>(std::sqrt(std::max(squares / n - mean * mean, 0.0)));
}

TEST_F(RendererTest, Quality_MipLimitSkipsTheLargestTextureLevels) {
    // A checkerboard of single texels: its second mip level is flat grey.
    Image checker = Image::filled(64, 64, glm::u8vec4(0, 0, 0, 255));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if ((x + y) % 2 == 0) checker.set(x, y, glm::u8vec4(255));
        }
    }
    auto texture = std::make_shared<Texture>();
    texture->image = checker;
    // Nearest filtering keeps neighbouring black and white texels from blending, so any grey comes
    // from the mip level.
    texture->filter = TextureFilter::Nearest;
    auto material = unlit(glm::vec4(1.0f));
    material->mainTexture = texture;
    RenderScene scene;
    MeshInstance plane;
    plane.mesh = std::make_shared<Mesh>(makePlane({{4.0f, 4.0f}, {1, 1}, {1.0f, 1.0f}}));
    plane.materials.setAllShared({material});
    scene.add(std::move(plane));
    scene.environment.fog.enabled = false;
    // Looks almost straight down at the plane, so that it is seen evenly and the background adds
    // no contrast of its own.
    Camera camera = Camera::lookingAt({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.001f});
    camera.toneMapping.mapper = ToneMapper::None;

    float spread[2] = {0.0f, 0.0f};
    for (int limited = 0; limited < 2; ++limited) {
        QualitySettings quality = qualityLevel(2);
        // Each 2 × 2 block holds two black and two white texels, so every smaller level averages
        // to the same grey. Skipping the large levels therefore removes the pattern.
        quality.textureMipLimit = limited ? 2 : 0;
        renderer().setQuality(quality);
        spread[limited] = luminanceSpread(draw(scene, camera));
    }
    // An even mix of black and white would reach 0.5; the lower limit leaves room for texels
    // blended on their way to the screen.
    EXPECT_GT(spread[0], 0.3f);
    EXPECT_LT(spread[1], 0.05f);
}

struct OverlayCase {
    OverlayBlend blend;
    glm::vec4 overlay;
    glm::vec3 expected;  ///< whole-frame mean, 0..1
};

class OverlayTest : public RendererTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTest, Post_ScreenOverlayColoursTheWholeFrame) {
    test::TestScene t = test::makeTestScene();
    // The overlay is part of the camera, so it is set after the scene is made and before the frame
    // is drawn.
    t.camera.overlay = {GetParam().overlay, GetParam().blend};
    const Image frame = draw(t.scene, t.camera);
    const glm::vec4 mean = frame.meanColour(0, 0, frame.width, frame.height);
    EXPECT_NEAR(mean.r, GetParam().expected.r, 0.02f);
    EXPECT_NEAR(mean.g, GetParam().expected.g, 0.02f);
    EXPECT_NEAR(mean.b, GetParam().expected.b, 0.02f);
}

// Each overlay gives a result that does not depend on the scene beneath: opaque red replaces it,
// multiplying by 0 leaves black, and screening with 1 gives 1 - (1 - s) × 0 = 1 for any s. That is
// why one mean can stand for the whole frame.
INSTANTIATE_TEST_SUITE_P(Blends, OverlayTest,
                         ::testing::Values(OverlayCase{OverlayBlend::Alpha, {1, 0, 0, 1}, {1, 0, 0}},
                                           OverlayCase{OverlayBlend::Multiply, {0, 0, 0, 1}, {0, 0, 0}},
                                           OverlayCase{OverlayBlend::Screen, {1, 1, 1, 1}, {1, 1, 1}}));

TEST_F(RendererTest, Render_HalfTransparentPlateLetsTheBoxShowThrough) {
    float boxBrightness[3] = {0.0f, 0.0f, 0.0f};  // no plate, half-transparent, opaque
    for (int plateKind = 0; plateKind < 3; ++plateKind) {
        test::TestScene t = test::makeTestScene();
        if (plateKind > 0) {
            auto dark = std::make_shared<Material>();
            // The two plates differ only in alpha, so alpha alone has to decide whether the box
            // shows through.
            dark->color = {0.02f, 0.02f, 0.02f, plateKind == 1 ? 0.5f : 1.0f};
            MeshInstance plate;
            plate.mesh = std::make_shared<Mesh>(makeBox({2.5f, 2.5f, 0.05f}));
            plate.materials.setAllShared({dark});
            plate.world = glm::translate(glm::mat4(1.0f), t.boxCentre + glm::vec3(0.0f, 0.2f, -1.5f));
            // The plate would otherwise be able to shade the box, and the box would darken for a
            // second reason.
            plate.castShadows = false;
            t.scene.add(std::move(plate));
        }
        const Image frame = draw(t.scene, t.camera);
        boxBrightness[plateKind] = luminance(meanAround(frame, toPixel(t.camera, t.boxCentre, size())));
    }
    // The half-transparent plate has to land clearly between the other two results, at least 0.1
    // from each, so neither ignoring it nor drawing it as opaque passes.
    EXPECT_LT(boxBrightness[1], boxBrightness[0] - 0.1f);
    EXPECT_GT(boxBrightness[1], boxBrightness[2] + 0.1f);
}

TEST_F(RendererTest, Render_BakedPartsLookAsTheyDidWithTheirOwnMaterials_InOneDraw) {
    test::TestScene t = test::makeTestScene();
    t.box->lit = false;  // a lamp: colour and light of its own, whatever the sun does
    t.box->color = {0.9f, 0.5f, 0.1f, 1.0f};
    t.box->emissionColor = {1.5f, 0.8f, 0.2f};
    const glm::vec3 highlight = t.metallicCentre + glm::vec3(0.0f, 0.5f, -0.5f) * t.sphereRadius;
    const glm::vec3 spots[] = {t.boxCentre, t.matteCentre, t.metallicCentre, highlight};
    // Samples the same four spots in either frame, so the two lists can be compared entry by
    // entry.
    const auto look = [&](const Image& frame) {
        std::vector<glm::vec4> colours;
        for (const glm::vec3& spot : spots) colours.push_back(meanAround(frame, toPixel(t.camera, spot, size())));
        return colours;
    };
    const std::vector<glm::vec4> apart = look(draw(t.scene, t.camera));
    const int drawsApart = renderer().lastFrameStats().drawCalls;

    std::vector<BakePart> parts;
    // The parts hold bare mesh pointers, so baking is done while the instances are still in the
    // scene; they are removed only afterwards.
    for (const InstanceId id : {t.boxId, t.matteId, t.metallicId}) {
        const MeshInstance* instance = t.scene.find(id);
        parts.push_back({instance->mesh.get(), instance->world, {instance->materials.get(0)}});
    }
    MeshInstance baked;
    baked.mesh = std::make_shared<Mesh>(bakeParts(parts));
    // The looks now sit in the vertices, so one material serves all three parts.
    baked.materials.setAllShared({bakedMaterial()});
    t.scene.add(std::move(baked));
    // The originals must go before the second frame, or they would be drawn over the baked copy
    // and add their own draws.
    for (const InstanceId id : {t.boxId, t.matteId, t.metallicId}) t.scene.remove(id);
    const std::vector<glm::vec4> together = look(draw(t.scene, t.camera));

    for (std::size_t i = 0; i < apart.size(); ++i) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(together[i][c], apart[i][c], 0.02f) << "spot " << i << " channel " << c;
    }
    // Three objects' draws (colour and shadow) become one of each.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, drawsApart - 3);
}

TEST_F(RendererTest, Particles_SparksLightUpTheirRegionInOneDraw) {
    RenderScene scene;
    Camera camera;
    camera.background = CameraBackground::SolidColour;
    camera.backgroundColour = glm::vec3(0.0f);
    // An empty frame gives the base number of draws, so the particles' own cost can be told apart.
    draw(scene, camera);
    const int drawsWithout = renderer().lastFrameStats().drawCalls;

    auto sparks = std::make_shared<ParticleSystem>(crashSparks(), 7);
    sparks->setEmitterTransform(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 4.0f}));
    sparks->emit(100);
    // A short step moves the sparks off their starting point while they are still close enough to
    // be found around it.
    sparks->update(0.02f);
    scene.addParticles(sparks);
    const Image frame = draw(scene, camera);
    // Compared with the system's own count instead of the 100 emitted, so the check holds however
    // many are alive after the update.
    EXPECT_EQ(renderer().lastFrameStats().particles, sparks->particles().size());
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, drawsWithout + 1);
    EXPECT_GT(brightestAround(frame, toPixel(camera, {0.0f, 0.0f, 4.0f}, size()), 20), 0.5f);
}

TEST_F(RendererTest, Render_BrokenMeshIsSkippedWithAnError) {
    auto broken = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
    // The box has 24 vertices, so the valid indices are 0 to 23 and 999 points past the end.
    broken->subMeshes[0].indices[4] = 999;
    RenderScene scene;
    MeshInstance instance;
    instance.mesh = broken;
    instance.materials.setAllShared({std::make_shared<Material>()});
    instance.world = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f});
    scene.add(std::move(instance));
    std::string logged;
    // The listener writes to a local string by reference, so it has to be removed before the test
    // ends.
    const int listener = log::addListener([&](log::Level level, std::string_view line) {
        if (level == log::Level::Error) logged += line;
    });
    draw(scene, Camera{});
    log::removeListener(listener);
    // The message must name both the position and the value of the bad index, so that a broken
    // model can be traced.
    EXPECT_NE(logged.find("index 4 is 999"), std::string::npos) << logged;
    EXPECT_EQ(renderer().lastFrameStats().visibleInstances, 0);
}

TEST_F(RendererTest, Shaders_CompileAsGlslEs300) {
    // A desktop driver can compile GLSL ES 3.00 only with this extension; without it the test says
    // nothing about the shaders, so it skips. The query needs the context that SetUp has made sure
    // of.
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
        GTEST_SKIP() << "this driver cannot compile GLSL ES 3.00 shaders";
    }
    for (const gl::ShaderSource& source : gl::allShaders()) {
        // EXPECT lets the loop go on after a failure, so one run lists every shader that does not
        // compile, by name.
        EXPECT_EQ(gl::compileErrors(source, gl::ShaderDialect::Es300), "") << source.name;
    }
}

}  // namespace
}  // namespace engine::render
