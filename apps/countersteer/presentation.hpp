#pragma once
// What a player sees and touches: the window, the renderer and the platform's
// events. One frame of the windowed game is
//   pumpEvents -> engine.frame -> draw -> (the window shows it)
// The off-screen mode draws into a window no display shows, for screenshots
// from scripts and tests.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/event_pump.hpp"
#include "engine/platform/input_bridge.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
class Engine;
namespace render {
class RenderSystem;
}
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace app {

class Presentation {
public:
    /// Throws engine::platform::PlatformError or engine::render::RenderError naming what failed.
    Presentation(const engine::platform::WindowSettings& settings, const std::filesystem::path& contentDir);

    /// Feeds this frame's events to the engine's input and the interface.
    /// Returns false when the player closed the window.
    bool pumpEvents(engine::Engine& engine, engine::ui::UiSystem& ui);
    /// Draws the current state of the game and shows it.
    void draw(engine::render::RenderSystem& scene, engine::ui::UiSystem& ui);
    /// Draws the current state and writes it to a PNG; returns "" or why it failed.
    std::string screenshot(engine::render::RenderSystem& scene, engine::ui::UiSystem& ui,
                           const std::filesystem::path& file);

    engine::render::Renderer& renderer() { return m_renderer; }
    engine::platform::Window& window() { return m_window; }

    bool minimised() const { return m_window.isMinimised(); }
    bool vsync() const { return m_window.vsync(); }

private:

    engine::platform::Window m_window;
    engine::platform::EventPump m_events;
    engine::platform::InputBridge m_input;
    engine::render::Renderer m_renderer;
    bool m_textInput = false;
    bool m_cursorVisible = true;
};

}  // namespace app
