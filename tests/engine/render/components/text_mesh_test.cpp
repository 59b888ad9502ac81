// 3D texts: where their glyphs go in the object's axes, when they are laid
// out again, and how they show in an off-screen frame (by regions, never
// exact pixels).
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/render/components/text_mesh.hpp"
#include "engine/render/renderer.hpp"
#include "tests/engine/render/components/render_fixture.hpp"
#include "tests/engine/render/offscreen_gl.hpp"
#include "tests/engine/render/test_scene.hpp"

namespace engine::render {
namespace {

// Checks 3D texts in two ways: by the mesh that a TextMesh builds, with no renderer, and by the
// pixels of an off-screen frame. In both, a test edits the component's public fields and runs an
// engine frame, and only then does the mesh or the picture show the change. The layout fixture
// adds its render system before it loads the scene and keeps a pointer to the scene's label; the
// frame fixture leaves the loading to the test.
class TextMeshLayout : public ::testing::Test {
protected:
    TextMeshLayout() : system(engine) {
        engine.addSystem(system);
        engine.loadSceneNow("world_text");
        label = engine.find("Label")->getComponent<TextMesh>();
    }
    ~TextMeshLayout() override { engine.removeSystem(system); }

    // Sets the text, runs the frame that lays it out and returns the mesh's bounds. Without a mesh
    // it records a failure and returns empty bounds, so the caller goes on without reading through
    // null.
    Bounds boundsOf(const char* text, ui::TextAnchor anchor) {
        label->text = text;
        label->anchor = anchor;
        engine.frame(0.02f);
        EXPECT_NE(label->mesh(), nullptr) << text;
        return label->mesh() ? label->mesh()->bounds() : Bounds{};
    }

    test::RenderTestEngine engine;
    RenderSystem system;
    // Owned by its object in the scene; it must not be used once that object is destroyed or
    // another scene is loaded.
    TextMesh* label = nullptr;
};

TEST_F(TextMeshLayout, AnchorPutsTheBlockOnTheOrigin_ReadingTowardsMinusX) {
    label->characterSize = 2.0f;
    struct Case {
        ui::TextAnchor anchor;
        float x;  // where the block's centre lies across: 0 centred, <0 starts at the origin, >0 ends there
        float y;  // up: 0 centred, >0 above the origin, <0 below it
    };
    // Text runs towards -X, so LowerLeft starts at the origin and has its centre at negative x,
    // and above the origin because its lower edge lies there. UpperRight is the reverse on both
    // axes.
    for (const Case c : {Case{ui::TextAnchor::MiddleCenter, 0, 0}, Case{ui::TextAnchor::LowerLeft, -1, 1},
                         Case{ui::TextAnchor::UpperRight, 1, -1}, Case{ui::TextAnchor::LowerCenter, 0, 1}}) {
        const Bounds b = boundsOf("Cash 500$", c.anchor);
        const glm::vec3 centre = b.centre();
        // Turns an offset into -1, 0 or 1. The 0.15 band forgives small unevenness in the glyphs;
        // a block over 8 wide and about 1.9 high that is not centred lies roughly 4 or 0.95 off,
        // far outside it.
        const auto sideOf = [](float v) { return std::abs(v) < 0.15f ? 0.0f : (v < 0.0f ? -1.0f : 1.0f); };
        EXPECT_EQ(sideOf(centre.x), c.x) << static_cast<int>(c.anchor) << " centre x " << centre.x;
        EXPECT_EQ(sideOf(centre.y), c.y) << static_cast<int>(c.anchor) << " centre y " << centre.y;
        EXPECT_EQ(b.size().z, 0.0f);
        // A 2 m em: caps and descenders span about one em; nine characters about 5 em.
        EXPECT_NEAR(b.size().y, 2.0f * 0.95f, 0.4f);
        // About 5 em at 2 m each makes 10 m, with room on both sides for the font's real widths.
        EXPECT_GT(b.size().x, 8.0f);
        EXPECT_LT(b.size().x, 13.0f);
    }
    // The first character is on the reader's left, which is the object's +X
    // for a reader facing its +Z side.
    label->anchor = ui::TextAnchor::MiddleCenter;
    label->text = "I.";
    engine.frame(0.02f);
    const Mesh& mesh = *label->mesh();
    // The first vertex belongs to the "I" and the last to the full stop, so the first must have
    // the larger x.
    EXPECT_GT(mesh.positions.front().x, mesh.positions.back().x);
    EXPECT_GT(mesh.normals.front().z, 0.0f);
}

TEST_F(TextMeshLayout, LaidOutAgainOnlyWhenTheTextChanges) {
    engine.frame(0.02f);
    // Holding the first mesh keeps it alive, so a newly built one cannot reuse its address and
    // pass for the same mesh.
    const std::shared_ptr<const Mesh> first = label->mesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(system.scene().instanceCount(), 1u);
    label->color = {0.0f, 1.0f, 0.0f, 0.5f};
    label->text = "IIIIII";
    engine.frame(0.02f);
    EXPECT_EQ(label->mesh(), first) << "colour and an unchanged text keep the mesh";
    label->text = "900$";
    engine.frame(0.02f);
    EXPECT_NE(label->mesh(), first);
    // Counted before the shadow is switched on, so the check below needs no knowledge of how many
    // vertices a glyph takes.
    const std::size_t plain = label->mesh()->vertexCount();
    label->shadow = 0.6f;
    engine.frame(0.02f);
    ASSERT_EQ(label->mesh()->vertexCount(), plain * 2) << "a shadow quad under each glyph";
    // Shadow vertices come first in the mesh, so front() is one of them here. Its alpha is the
    // shadow's 0.6, not scaled by the label colour's alpha of 0.5.
    EXPECT_LT(label->mesh()->positions.front().z, 0.0f) << "shadows behind the glyphs";
    EXPECT_FLOAT_EQ(label->mesh()->colours.front().a, 0.6f);

    label->text.clear();
    engine.frame(0.02f);
    int visible = 0;
    // Counts visible instances only, so the text may keep a hidden instance in the scene while it
    // is empty.
    system.scene().forEachInstance([&](const MeshInstance& i) { visible += i.visible ? 1 : 0; });
    EXPECT_EQ(visible, 0) << "an empty text draws nothing";

    label->text = "  ";
    engine.frame(0.02f);
    EXPECT_EQ(label->mesh(), nullptr) << "blanks have no glyphs";

    // From here on label dangles; only the scene is asked.
    engine.destroy(label->gameObject());
    engine.frame(0.02f);
    EXPECT_EQ(system.scene().instanceCount(), 0u) << "a destroyed text takes its instance with it";
}

class TextMeshFrames : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        m_window = test::OffscreenGl::get().window();
        m_renderer = std::make_unique<Renderer>(qualityLevel(2));
        m_system = std::make_unique<RenderSystem>(engine, m_renderer.get());
        engine.addSystem(*m_system);
    }
    // The system is null if SetUp ended before making it, and then there is nothing to remove.
    void TearDown() override {
        if (m_system) engine.removeSystem(*m_system);
    }
    Image frameAndDraw() {
        engine.frame(0.02f);
        EXPECT_TRUE(m_system->render(m_window->pixelSize()));
        return m_system->capture();
    }
    // Needs a loaded scene with a camera and a frame already run, as the main camera is used
    // without a null check.
    glm::ivec2 pixelOf(const glm::vec3& world) const {
        return test::toPixel(m_system->mainCamera()->camera(), world, m_window->pixelSize());
    }

    test::RenderTestEngine engine;

private:
    platform::Window* m_window = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    // Declared last and so destroyed first, before the renderer whose raw pointer it was given.
    std::unique_ptr<RenderSystem> m_system;
};

TEST_F(TextMeshFrames, TextShowsOnTheReadersRightOfItsAnchorInItsColour) {
    engine.loadSceneNow("world_text");
    const Image frame = frameAndDraw();
    ASSERT_FALSE(frame.empty());
    // "IIIIII" anchored MiddleLeft at (0, 0, 6), turned to the camera: the
    // bars run from the anchor to the camera's right (+X), nothing to its left.
    float brightest = 0.0f;
    glm::vec4 colour{0.0f};
    // The bars have dark gaps between them, so a single sample could miss. The scan steps along
    // the line and keeps the brightest spot together with its mean colour.
    for (float x = 0.3f; x < 3.0f; x += 0.1f) {
        const glm::ivec2 at = pixelOf({x, 0.0f, 6.0f});
        const float l = test::brightestAround(frame, at, 3);
        if (l > brightest) {
            brightest = l;
            colour = test::meanAround(frame, at, 1);
        }
    }
    // A wider radius than in the scan, so that stray glyphs over a larger area left of the anchor
    // would be noticed.
    const float left = test::brightestAround(frame, pixelOf({-1.5f, 0.0f, 6.0f}), 12);
    EXPECT_GT(brightest, 0.1f);
    EXPECT_LT(left, 0.02f);
    EXPECT_GT(colour.r, colour.g * 2.0f) << "drawn in its red";

    engine.find("Label")->getComponent<TextMesh>()->text.clear();
    const Image empty = frameAndDraw();
    float after = 0.0f;
    // Samples the same points as the first scan, so the spots that were lit before must now be
    // dark.
    for (float x = 0.3f; x < 3.0f; x += 0.1f) after = std::max(after, test::brightestAround(empty, pixelOf({x, 0, 6}), 3));
    EXPECT_LT(after, 0.02f) << "an emptied text is gone";
}

}  // namespace
}  // namespace engine::render
