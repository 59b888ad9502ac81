#include "apps/countersteer/headless_host.hpp"

#include "engine/core/game_object.hpp"

namespace app {

std::string HeadlessHost::widget(engine::scenario::WidgetAction, engine::GameObject& object, const engine::Value&) {
    return "no interface widget at " + object.path();
}

std::string HeadlessHost::screenshot(const std::filesystem::path&) {
    return "this run draws nothing (headless without an off-screen renderer)";
}

}  // namespace app
