/*
 * Input goes into the engine, a frame is run, and the button listeners record what happened in
 * `events`, which the tests then compare. The UiSystem is registered with the engine on
 * construction and taken out on destruction, so frame() drives it. Tests may also call `ui`
 * directly between frames.
 */
#pragma once
// A headless engine with the interface system, and helpers that build small
// interfaces in code.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui::testing {

// Tests fill this by position, so the field order is part of its use. The defaults give a 100 ×
// 100 widget centred in its parent.
struct Place {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    // Added to the span between the anchors. With equal anchors it is the size itself; with
    // anchors 0 and 1, −40 leaves 20 units of margin on each side of a centred widget.
    Vec2 size{100.0f};
};

class UiFixture : public ::testing::Test {
protected:
    // The engine is declared first because the UiSystem is constructed with it. The types are
    // registered before a test can build or load anything that uses them.
    UiFixture() : engine(options()), ui(engine, fonts()) {
        registerUiTypes(engine.types());
        engine.addSystem(ui);
    }
    // `ui` is destroyed before `engine`, being declared after it, so it has to be unregistered
    // here while both still exist.
    ~UiFixture() override { engine.removeSystem(ui); }

    /// Loading the fonts once serves every test.
    static FontLibrary& fonts() {
        static FontLibrary library;
        return library;
    }
    static EngineOptions options() {
        EngineOptions o;
        o.contentDir = COUNTERSTEER_TEST_DATA_DIR;
        return o;
    }

    GameObject& makeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& o = engine.activeScene().createObject(name);
        o.addComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    GameObject& makeWidget(GameObject& parent, const std::string& name, const Place& p) {
        GameObject& o = engine.activeScene().createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = p.anchorMin;
        rt->anchorMax = p.anchorMax;
        rt->pivot = p.pivot;
        rt->anchoredPosition = p.position;
        rt->sizeDelta = p.size;
        return o;
    }
    /// A widget with an image, so that pointers can hit it, and a button that
    /// writes "<name>.press", ".release" and ".click" into `events`.
    Button& makeButton(GameObject& parent, const std::string& name, const Place& p) {
        GameObject& o = makeWidget(parent, name, p);
        o.addComponent<Image>();
        auto* b = o.addComponent<Button>();
        // The name is captured by value because the parameter is gone once this function returns,
        // while the listener lives on.
        b->onPress.addListener([this, name](const ValueArray&) { events.push_back(name + ".press"); });
        b->onRelease.addListener([this, name](const ValueArray&) { events.push_back(name + ".release"); });
        b->onClick.addListener([this, name](const ValueArray&) { events.push_back(name + ".click"); });
        return *b;
    }

    void frame() { engine.frame(0.02f); }
    /// Mouse down at `at` for one frame, then up.
    void mouseClick(Vec2 at) {
        // Press and release are set in separate frames, so the interface sees both states.
        // Afterwards the pointer stays at `at`.
        engine.input().setMousePosition(at);
        engine.input().setMouseButton(0, true);
        frame();
        engine.input().setMouseButton(0, false);
        frame();
    }
    void touches(std::vector<Touch> list) {
        engine.input().setTouches(std::move(list));
        frame();
    }

    Engine engine;
    UiSystem ui;
    std::vector<std::string> events;
};

}  // namespace engine::ui::testing
