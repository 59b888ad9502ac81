#pragma once
// What a scenario can reach: interface widgets through the toolkit's own
// "as a user would" actions, and screenshots when something is drawn
// (an off-screen or visible window).

#include "engine/scenario/scenario_runner.hpp"

namespace engine::render {
class RenderSystem;
}
namespace engine::ui {
class UiSystem;
}

namespace app {

class Presentation;

class ScenarioGameHost final : public engine::scenario::ScenarioHost {
public:
    ScenarioGameHost(engine::ui::UiSystem& ui, Presentation* presentation, engine::render::RenderSystem& scene)
        : m_ui(ui), m_presentation(presentation), m_scene(scene) {}

    std::string widget(engine::scenario::WidgetAction action, engine::GameObject& object,
                       const engine::Value& argument) override;
    std::string screenshot(const std::filesystem::path& file) override;

private:
    engine::ui::UiSystem& m_ui;
    Presentation* m_presentation;
    engine::render::RenderSystem& m_scene;
};

}  // namespace app
