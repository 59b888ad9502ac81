/*
 * Gives a scenario script its hands and eyes: widget actions go to the interface, and screenshots
 * go to the presentation if there is one.
 */
#include "apps/countersteer/scenario_game_host.hpp"

#include "apps/countersteer/presentation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_system.hpp"

namespace app {

using engine::scenario::WidgetAction;

// The toolkit's reply is returned as it is, and a ValueError, for instance from reading the
// argument as a number for Slide, is turned into text so the runner receives a message instead of
// an exception.
std::string ScenarioGameHost::widget(WidgetAction action, engine::GameObject& object, const engine::Value& argument) {
    try {
        switch (action) {
            case WidgetAction::Click: return m_ui.click(object);
            case WidgetAction::Press: return m_ui.press(object);
            case WidgetAction::Release: return m_ui.release(object);
            case WidgetAction::Slide: return m_ui.slide(object, static_cast<float>(argument.asNumber()));
            case WidgetAction::Type: return m_ui.type(object, argument.asString());
            case WidgetAction::Toggle: return m_ui.toggle(object, argument.asBool());
        }
    } catch (const engine::ValueError& e) {
        return e.what();
    }
    return "unknown widget action";
}

std::string ScenarioGameHost::screenshot(const std::filesystem::path& file) {
    // The presentation is a pointer because headless runs have none, unlike the interface and
    // scene, which exist in every run.
    if (!m_presentation) return "this run draws nothing (headless: run with --offscreen to take screenshots)";
    return m_presentation->screenshot(m_scene, m_ui, file);
}

}  // namespace app
