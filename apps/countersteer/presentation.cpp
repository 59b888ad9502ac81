/*
 * Bridges the window and the engine in both directions once a frame. Platform events go into the
 * engine's input and the interface, while cursor visibility, pointer warps and text-entry state
 * come back out to the window and event pump. Drawing hands the interface's draw list to the scene
 * renderer, either for display or for a capture saved to a file.
 */
#include "apps/countersteer/presentation.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/ui/ui_system.hpp"

namespace app {

Presentation::Presentation(const engine::platform::WindowSettings& settings, const std::filesystem::path& contentDir)
    : m_window(settings), m_renderer(engine::render::qualityLevel(2), contentDir) {
}

bool Presentation::pumpEvents(engine::Engine& engine, engine::ui::UiSystem& ui) {
    bool open = true;
    const glm::ivec2 size = m_window.size();
    const glm::ivec2 pixels = m_window.pixelSize();
    for (const engine::platform::Event& event : m_events.poll()) {
        // Closing only clears the flag; the events left in the batch are still applied.
        if (std::holds_alternative<engine::platform::QuitEvent>(event)) open = false;
        // Without the repeat check, holding F11 would keep flipping the mode.
        if (const auto* key = std::get_if<engine::platform::KeyEvent>(&event);
            key && key->pressed && !key->repeat && key->key == engine::platform::Key::F11) {
            m_window.toggleFullscreen();
        }
        if (const auto* text = std::get_if<engine::platform::TextInputEvent>(&event)) ui.textInput(text->text);
        m_input.apply(event, engine.input(), size, pixels);
    }
    m_input.beginFrame(engine.input());
    ui.setScreenSize({static_cast<float>(pixels.x), static_cast<float>(pixels.y)});
    engine.input().setScreenSize({static_cast<float>(pixels.x), static_cast<float>(pixels.y)});
    // The last state sent is remembered, so the window is called only on a change.
    if (engine.input().cursorVisible() != m_cursorVisible) {
        m_cursorVisible = engine.input().cursorVisible();
        m_window.setCursorVisible(m_cursorVisible);
    }
    // The size check prevents a division by zero. With an 800x600 window of 1600x1200 pixels, a
    // warp to (400, 900) lands at window point (200, 150).
    if (const std::optional<glm::vec2> warp = engine.input().takePointerWarp(); warp && pixels.x > 0 && pixels.y > 0) {
        // The engine's pointer is in drawable pixels from the bottom left; the window's from the top left.
        m_window.warpPointer({static_cast<int>(warp->x * static_cast<float>(size.x) / static_cast<float>(pixels.x)),
                              static_cast<int>((static_cast<float>(pixels.y) - warp->y) * static_cast<float>(size.y) /
                                               static_cast<float>(pixels.y))});
    }
    // The phone's keyboard is up only while a text field is being edited.
    if (ui.wantsTextInput() != m_textInput) {
        m_textInput = ui.wantsTextInput();
        m_textInput ? m_events.startTextInput() : m_events.stopTextInput();
    }
    return open;
}

void Presentation::draw(engine::render::RenderSystem& scene, engine::ui::UiSystem& ui) {
    // Minimised, the frame is neither rendered nor swapped.
    if (m_window.isMinimised()) return;
    scene.render(m_window.pixelSize(), &ui.drawList(), true);
    m_window.swapBuffers();
}

std::string Presentation::screenshot(engine::render::RenderSystem& scene, engine::ui::UiSystem& ui,
                                     const std::filesystem::path& file) {
    try {
        // Nothing is swapped here, and a false result returns before any file is written.
        if (!scene.render(m_window.pixelSize(), &ui.drawList(), false)) return "nothing could be drawn";
        scene.saveCapture(file);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace app
