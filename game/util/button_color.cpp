/*
 * Blends a button graphic's red, green and blue linearly towards one list colour after another.
 * `awake` samples the colour that every blend starts from, and `update` advances the clock and the
 * index before it writes the result.
 */
#include "game/util/button_color.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "game/util/cycle_index.hpp"

namespace game {
void ButtonColor::reflect(engine::TypeBuilder<ButtonColor>& t) {
    t.field("button", &ButtonColor::button)
        .field("colors", &ButtonColor::colors)
        .field("transitionDuration", &ButtonColor::transitionDuration)
        .field("currentIndex", &ButtonColor::currentIndex)
        .field("transitionTime", &ButtonColor::transitionTime)
        .field("startColor", &ButtonColor::startColor);
}

// The button's own target graphic wins over an Image on its object. Null means there is nothing to
// colour, which both callers test for.
engine::ui::Graphic* ButtonColor::image() const {
    if (!button) return nullptr;
    if (engine::ui::Graphic* target = button->targetGraphic.get()) return target;
    return button->gameObject().getComponent<engine::ui::Image>();
}

void ButtonColor::awake() {
    if (engine::ui::Graphic* g = image()) startColor = g->color;
}

void ButtonColor::update(float dt) {
    engine::ui::Graphic* g = image();
    if (colors.empty() || !g) return;
    transitionTime += dt;
    if (transitionTime >= transitionDuration) {
        // From index 2 of 3 colours, 3 wraps to 0. Time beyond the duration is dropped, so this
        // frame shows the start colour again; with a duration of 0 the index moves on every frame.
        currentIndex = static_cast<int>(cycleIndex(currentIndex + 1, colors.size()));
        transitionTime = 0.0f;
    }
    // A fade of no length is over at once.
    const float t = transitionDuration > 0.0f ? std::clamp(transitionTime / transitionDuration, 0.0f, 1.0f) : 1.0f;
    // Wrapped here too, because the scene's first index has not been through the step above: -1 of
    // 3 colours reads entry 2.
    const engine::Color& target = colors[cycleIndex(currentIndex, colors.size())];
    g->color = {startColor.r + (target.r - startColor.r) * t, startColor.g + (target.g - startColor.g) * t,
                startColor.b + (target.b - startColor.b) * t, startColor.a};
}

}  // namespace game
