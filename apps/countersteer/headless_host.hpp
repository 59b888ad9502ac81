#pragma once
// What a scenario can do without a window: interface widgets through the
// toolkit's own "as a user would" actions; no screenshots.

#include "engine/scenario/scenario_runner.hpp"

namespace app {

class HeadlessHost final : public engine::scenario::ScenarioHost {
public:
    std::string widget(engine::scenario::WidgetAction action, engine::GameObject& object,
                       const engine::Value& argument) override;
    std::string screenshot(const std::filesystem::path& file) override;
};

}  // namespace app
