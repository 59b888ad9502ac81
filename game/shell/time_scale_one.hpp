#pragma once
// Sits in scenes that can be entered while game time is stopped (from the
// pause menu): restarts time and sound when its scene is created.

#include "engine/core/behaviour.hpp"

namespace game {

class TimeScaleOne : public engine::Reflected<TimeScaleOne, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "TimeScaleOne";
    void awake() override;
};

}  // namespace game
