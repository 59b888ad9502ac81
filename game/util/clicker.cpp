/*
 * Polls mouse and touch input each frame, adds one to the count when a press begins, and redraws
 * the score label from it.
 */
#include "game/util/clicker.hpp"

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void clicker::reflect(engine::TypeBuilder<clicker>& t) {
    t.field("my_score", &clicker::my_score).field("game_name", &clicker::game_name).field("score_text", &clicker::score_text);
}

void clicker::awake() { showScore(); }

void clicker::update(float) {
    const engine::Input& input = engine().input();
    const auto& touches = input.touches();
    // One yes or no for the frame, so a touch that is also reported as a mouse press, or two
    // fingers landing together, adds a single point.
    const bool tapped = input.getMouseButtonDown(0) ||
                        std::any_of(touches.begin(), touches.end(),
                                    [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
    if (!tapped) return;
    ++my_score;
    showScore();
    // The scene can set a negative start: from -2 the title stays until the third tap.
    if (my_score > 0 && game_name) game_name->gameObject().setActive(false);
}

void clicker::showScore() {
    if (score_text) score_text->text = std::to_string(my_score);
}

}  // namespace game
