/*
 * Steps a label through a list of colours on a frame timer. The colour is written on every update,
 * not just at a change, so edits to the list or the index show on the next one.
 */
#include "game/util/text_color.hpp"

#include "game/util/cycle_index.hpp"

namespace game {

void TextColor::reflect(engine::TypeBuilder<TextColor>& t) {
    t.field("text", &TextColor::text)
        .field("colors", &TextColor::colors)
        .field("cycleDuration", &TextColor::cycleDuration)
        .field("currentIndex", &TextColor::currentIndex)
        .field("cycleTime", &TextColor::cycleTime);
}

void TextColor::update(float dt) {
    if (colors.empty() || !text) return;
    cycleTime += dt;
    if (cycleTime >= cycleDuration) {
        currentIndex = static_cast<int>(cycleIndex(currentIndex + 1, colors.size()));
        // The excess is dropped, not carried over: with a duration of 1 s and frames of 0.3 s the
        // change comes at 1.2 s.
        cycleTime = 0.0f;
    }
    text->color = colors[cycleIndex(currentIndex, colors.size())];
}

}  // namespace game
