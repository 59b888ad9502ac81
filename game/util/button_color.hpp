#pragma once
// `ButtonColor`: fades a button's background image from its start colour to
// each colour of `colors` in turn, each fade `transitionDuration` long. Every
// fade starts again from the start colour, and the image keeps the start
// colour's alpha.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/button.hpp"

namespace game {

class ButtonColor : public engine::Reflected<ButtonColor, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "ButtonColor";
    static void reflect(engine::TypeBuilder<ButtonColor>& t);

    engine::Ref<engine::ui::Button> button;
    std::vector<engine::Color> colors;  ///< fade targets, in order, repeated; their alpha is not used
    float transitionDuration = 1.0f;    ///< s, one fade
    int currentIndex = 0;               ///< the colour being faded to
    float transitionTime = 0.0f;        ///< s into the current fade
    engine::Color startColor;           ///< the image's colour when this was created

    void awake() override;
    void update(float dt) override;

private:
    engine::ui::Graphic* image() const;
};

}  // namespace game
