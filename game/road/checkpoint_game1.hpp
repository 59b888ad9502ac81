#pragma once
// `checkpoint_game1`: the checkpoint chase, on the gate object (a trigger).
// The first pass starts the chase and pays nothing; every later pass pays
// `reward` into the saved "Cash". Each pass moves the gate to a random spot
// and gives the player 14 s to reach it; when the time runs out the gate is
// removed and the chase is over for the rest of the scene.
//
//   waiting --first pass--> running --pass--> running (paid, 14 s again)
//   running --timer below 0 at the start of a step--> over (gate removed)
//
// The gate jumps within x in [−radiusX, radiusX) and z in [−radiusY, radiusY)
// in its parent's axes (the world's for a root gate), at its height, so a
// level can centre the chase on an open area by placing the gate's parent.

#include "engine/core/behaviour.hpp"

namespace engine::ui {
class Text;
}

namespace game {

class checkpoint_game1 : public engine::Reflected<checkpoint_game1, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "checkpoint_game1";
    static void reflect(engine::TypeBuilder<checkpoint_game1>& t);

    static constexpr float kTimePerGate = 14.0f;    ///< s to reach the next gate
    static constexpr float kRewardShown = 3.0f;     ///< s the reward text shows (the last one fading)

    int reward = 0;           ///< cash per gate passed after the first
    float timer = 0.0f;       ///< s left to reach the gate
    int radiusX = 0;          ///< half-extent of the area along x, m
    int radiusY = 0;          ///< half-extent of the area along z, m
    bool GameStarted = false;
    float text_timer = 0.0f;  ///< s the reward text has left
    engine::ui::Text* UI_Timer = nullptr;
    engine::ui::Text* UI_Reward = nullptr;

    void fixedUpdate() override;
    void onTriggerEnter(engine::Component& otherCollider) override;

private:
    void passed();
    void timeUp();
};

}  // namespace game
