#pragma once
// `TextColor`: shows the colours of `colors` on a label one after another,
// each for `cycleDuration`, wrapping after the last; no fading.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/text.hpp"

namespace game {

class TextColor : public engine::Reflected<TextColor, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "TextColor";
    static void reflect(engine::TypeBuilder<TextColor>& t);

    engine::Ref<engine::ui::Text> text;
    std::vector<engine::Color> colors;  ///< shown in turn, all four components
    float cycleDuration = 1.0f;         ///< s each colour is shown
    int currentIndex = 0;               ///< the colour shown now
    float cycleTime = 0.0f;             ///< s the current colour has been shown

    void update(float dt) override;
};

}  // namespace game
