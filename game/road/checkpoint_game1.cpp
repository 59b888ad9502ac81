/*
 * Runs a timed chase of one gate that moves itself. Trigger contacts from the player's car lead to
 * passed(), which pays, moves the gate and restarts the countdown; fixedUpdate() runs that
 * countdown and the reward text's fade, and calls timeUp() at the end. GameStarted ties them
 * together: it separates the unpaid first pass from later ones and keeps fixedUpdate() idle
 * outside a chase.
 */
#include "game/road/checkpoint_game1.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/text.hpp"
#include "game/road/player_contact.hpp"
#include "game/road/stored_cash.hpp"

namespace game {

void checkpoint_game1::reflect(engine::TypeBuilder<checkpoint_game1>& t) {
    t.field("reward", &checkpoint_game1::reward)
        .field("timer", &checkpoint_game1::timer)
        .field("radiusX", &checkpoint_game1::radiusX)
        .field("radiusY", &checkpoint_game1::radiusY)
        .field("GameStarted", &checkpoint_game1::GameStarted)
        .field("text_timer", &checkpoint_game1::text_timer)
        .field("UI_Timer", &checkpoint_game1::UI_Timer)
        .field("UI_Reward", &checkpoint_game1::UI_Reward);
}

void checkpoint_game1::onTriggerEnter(engine::Component& otherCollider) {
    if (isPlayerCollider(otherCollider)) passed();
}

void checkpoint_game1::passed() {
    if (GameStarted) {
        addStoredCash(engine().prefs(), reward);
        text_timer = kRewardShown;
        if (UI_Reward) UI_Reward->text = fmt::format("+{}$", reward);
    }
    engine::Random& random = engine().random();
    // The draws are whole metres: a radiusX of 20 gives -20 to 19. Swapping the x and z draws
    // would change the layout a seed produces.
    const float x = static_cast<float>(random.range(-radiusX, radiusX));
    const float z = static_cast<float>(random.range(-radiusY, radiusY));
    engine::Transform& gate = transform();
    gate.setLocalPosition({x, gate.localPosition().y, z});
    GameStarted = true;
    // Time left over is not carried on: passing with 5 s to spare still gives 14 s.
    timer = kTimePerGate;
}

void checkpoint_game1::fixedUpdate() {
    if (!GameStarted) return;
    // Tested before subtracting, so the step that takes the timer below zero still writes it out,
    // and timeUp() follows on the next.
    if (timer >= 0.0f) {
        timer -= 0.02f;
        if (UI_Timer) UI_Timer->text = fmt::format("{:.2f}", timer);
    } else {
        timeUp();
    }
    if (text_timer >= 0.0f) {
        text_timer -= 0.02f;
        // Fully shown for 2 s, then fading over the last one.
        if (UI_Reward) UI_Reward->color.a = std::clamp(text_timer, 0.0f, 1.0f);
    }
}

// Clears both texts, cutting short a reward message still fading. GameStarted is written after
// destroy(), so this relies on the object outliving that call.
void checkpoint_game1::timeUp() {
    if (UI_Timer) UI_Timer->text.clear();
    if (UI_Reward) UI_Reward->text.clear();
    engine().destroy(gameObject());
    GameStarted = false;
}

}  // namespace game
