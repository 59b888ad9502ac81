/*
 * Carries out a scenario's widget actions on the interface and answers screenshot requests with a
 * refusal.
 */
#include "apps/countersteer/headless_host.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_system.hpp"

namespace app {

using engine::scenario::WidgetAction;

// The toolkit's reply is passed back unchanged. The argument is read only for Slide, Type and
// Toggle; a ValueError raised on the way becomes the returned text, so it does not escape into the
// runner. The final return covers an action value outside the listed cases.
std::string HeadlessHost::widget(WidgetAction action, engine::GameObject& object, const engine::Value& argument) {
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

std::string HeadlessHost::screenshot(const std::filesystem::path&) {
    return "this run draws nothing (headless without an off-screen renderer)";
}

}  // namespace app
