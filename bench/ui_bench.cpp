// The interface's per-frame cost: laying out, routing and building the draw
// list of a screen, and laying out text.
//
//   BM_DrivingHudFrame   UiSystem::frame for a driving screen (gauges, pedals,
//                        steering, score texts rewritten every frame)
//   BM_MenuFrame/N       UiSystem::frame for a menu of N buttons with labels
//   BM_ColourStripFrame  UiSystem::frame for the classic shop's strip of 127
//                        round swatches in a grid layout, sliding under a mask
//   BM_TextLayout        one wrapped paragraph laid out from scratch

#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using namespace engine;
using namespace engine::ui;

// The library is built on the first call and lives until the program ends, so it outlives each
// Screen whose UiSystem holds on to it, and what it has built up carries over from one benchmark
// to the next.
FontLibrary& fonts() {
    static FontLibrary library;
    return library;
}

// A canvas on an engine of its own, with helpers to fill it. They all end in widget(), which hangs
// an object under the given parent, or under the canvas when the parent is null. The references
// they return belong to the engine's scene, so they must not be used after the Screen is gone.
class Screen {
public:
    Screen() : m_engine(EngineOptions{}), m_ui(m_engine, fonts()) {
        m_ui.setScreenSize({2340, 1080});
        m_canvas = &m_engine.activeScene().createObject("Canvas");
        m_canvas->addComponent<Canvas>();
    }
    GameObject& widget(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject& o = m_engine.activeScene().createObject("W", parent ? parent : m_canvas);
        auto* rt = o.addComponent<RectTransform>();
        // One point serves as both anchors and the pivot, so a widget hangs from the matching
        // point of its parent: {1, 0} with position {-40, 40} keeps its corner 40 units in from
        // that corner on both axes.
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    Image& image(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size, ImageShape shape) {
        auto* i = widget(parent, anchor, position, size).addComponent<Image>();
        i->shape = shape;
        return *i;
    }
    Text& text(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
        auto* t = widget(parent, anchor, position, size).addComponent<Text>();
        t->fontSize = fontSize;
        t->font = FontStyle::SansBold;
        t->alignment = TextAnchor::MiddleCenter;
        return *t;
    }
    // The label is a child of the background image and takes the same size about its centre, so
    // its text is centred on the button.
    void button(Vec2 anchor, Vec2 position, Vec2 size, const char* label) {
        Image& back = image(nullptr, anchor, position, size, ImageShape::RoundedRectangle);
        back.gameObject().addComponent<Button>();
        text(&back.gameObject(), {0.5f, 0.5f}, {0, 0}, size, 22).text = label;
    }
    GameObject& canvas() { return *m_canvas; }
    void frame() { m_ui.frame(m_engine); }
    const UiDrawList& drawList() const { return m_ui.drawList(); }

private:
    // The engine must stay declared before the UI system, which is constructed from it and
    // destroyed first.
    Engine m_engine;
    UiSystem m_ui;
    GameObject* m_canvas;
};

// The widgets are made once, and each frame rewrites four texts and the ring's fill before timing
// the UI pass along with those writes. Frame 250, for example, gives a fill of 0.5, speed 250,
// gear 5, score 9250 and combo x10.
void BM_DrivingHudFrame(benchmark::State& state) {
    Screen s;
    Image& rev = s.image(nullptr, {1, 0}, {-40, 40}, {260, 260}, ImageShape::Ring);
    rev.fillMethod = FillMethod::Radial;
    s.image(nullptr, {1, 0}, {-40, 40}, {260, 260}, ImageShape::Ring);
    Text& speed = s.text(nullptr, {1, 0}, {-110, 100}, {120, 50}, 40);
    Text& gear = s.text(nullptr, {1, 0}, {-140, 160}, {60, 60}, 40);
    Text& score = s.text(nullptr, {0.5f, 1}, {0, -30}, {500, 60}, 40);
    Text& combo = s.text(nullptr, {0.5f, 1}, {0, -90}, {500, 40}, 22);
    for (const char* label : {"GAS", "BRAKE", "HAND", "<", ">", "II", "CAM", "MUSIC"}) s.button({0, 0}, {40, 40}, {140, 140}, label);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        rev.fillAmount = static_cast<float>(frame % 100) / 100.0f;
        speed.text = std::to_string(frame % 300);
        gear.text = std::to_string(1 + frame % 6);
        score.text = std::to_string(frame * 37);
        combo.text = std::to_string(frame % 12);
        combo.text.insert(0, 1, 'x');
        s.frame();
        benchmark::DoNotOptimize(s.drawList().quads.data());
    }
    // Read once after the loop, so the counter shows the last frame's quads, not an average.
    state.counters["quads"] = static_cast<double>(s.drawList().quads.size());
}
BENCHMARK(BM_DrivingHudFrame);

void BM_MenuFrame(benchmark::State& state) {
    Screen s;
    for (int i = 0; i < state.range(0); ++i) {
        // Eight columns 150 apart and rows 60 apart, going down from the top left. Button 10 is in
        // column 2 of row 1, at x = 340 and y = -100; with 200 buttons the last row sits at y =
        // -1480.
        s.button({0, 1}, {40.0f + static_cast<float>(i % 8) * 150.0f, -40.0f - static_cast<float>(i / 8) * 60.0f},
                 {140, 50}, "Buy part");
    }
    for (auto _ : state) {
        s.frame();
        benchmark::DoNotOptimize(s.drawList().quads.data());
    }
    state.counters["quads"] = static_cast<double>(s.drawList().quads.size());
}
BENCHMARK(BM_MenuFrame)->Arg(50)->Arg(200);

void BM_ColourStripFrame(benchmark::State& state) {
    Screen s;
    GameObject& view = s.widget(nullptr, {0.5f, 0}, {0, 0}, {960, 250});
    view.addComponent<RectMask>();
    // The width fits the row exactly: 127 swatches of 110 and 126 gaps of 90 make 13970 + 11340 =
    // 25310. Change it together with the count, the cell size or the spacing.
    GameObject& strip = s.widget(&view, {0.5f, 0}, {0, 75}, {25310, 110});
    auto* grid = strip.addComponent<GridLayout>();
    grid->cellSize = {110, 110};
    grid->spacing = {90, 0};
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    for (int i = 0; i < 127; ++i) {
        // Each swatch is also a button, so the pass has 127 of them to route input to as well as
        // to draw.
        s.image(&strip, {0.5f, 0.5f}, {0, 0}, {110, 110}, ImageShape::Circle).gameObject().addComponent<Button>();
    }
    auto* slide = strip.getComponent<RectTransform>();
    int frame = 0;
    for (auto _ : state) {
        // 200 is one cell plus one gap, so the strip moves by a whole swatch each frame: -200 on
        // frame 1, -25200 on frame 126, then back to 0 on frame 127.
        slide->anchoredPosition.x = -200.0f * static_cast<float>(++frame % 127);
        s.frame();
        benchmark::DoNotOptimize(s.drawList().quads.data());
    }
    state.counters["quads"] = static_cast<double>(s.drawList().quads.size());
}
BENCHMARK(BM_ColourStripFrame);

// Calls layoutText directly, with no engine or canvas, so the time excludes the rest of the UI
// pass. The paragraph and style are built before the loop, and the 420-wide box makes the text
// wrap.
void BM_TextLayout(benchmark::State& state) {
    const std::string paragraph =
        "Drift through the last corner of the proving ground to keep your combo alive, then hold the "
        "handbrake for the bonus. Every part you buy in the garage shows here with its price.";
    TextStyle style;
    style.size = 20;
    for (auto _ : state) {
        TextLayout t = layoutText(fonts(), paragraph, style, {{0, 0}, {420, 400}}, 1.5f);
        benchmark::DoNotOptimize(t.glyphs.data());
    }
}
BENCHMARK(BM_TextLayout);

}  // namespace

BENCHMARK_MAIN();
