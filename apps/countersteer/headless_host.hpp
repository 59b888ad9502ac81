#pragma once
// What a scenario can do without a window: interface widgets through the
// toolkit's own "as a user would" actions; no screenshots.

#include "engine/scenario/scenario_runner.hpp"

namespace engine::ui {
class UiSystem;
}

namespace app {

class HeadlessHost final : public engine::scenario::ScenarioHost {
public:
    explicit HeadlessHost(engine::ui::UiSystem& ui) : m_ui(ui) {}

    std::string widget(engine::scenario::WidgetAction action, engine::GameObject& object,
                       const engine::Value& argument) override;
    std::string screenshot(const std::filesystem::path& file) override;

private:
    engine::ui::UiSystem& m_ui;
};

}  // namespace app
