#pragma once
// Game time. The time scale multiplies every frame's time; 0 holds physics
// steps and timed waits.

#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;  // s; the game's rules assume exactly 50 steps per second

    float timeScale = 1.0f;
    /// Scaled time of the current frame, s (kFixedDeltaTime inside a physics step).
    float deltaTime = 0.0f;
    /// Real time of the current frame, s.
    float unscaledDeltaTime = 0.0f;
    /// Scaled game time since start, s.
    double time = 0.0;
    /// Real time since start, s.
    double unscaledTime = 0.0;
    /// Game time at the start of the current physics step, s.
    double fixedTime = 0.0;
    /// Frames begun since start (the current frame's number inside a frame).
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    /// Frames per second the frame loop aims at; -1 for the platform's default.
    int targetFrameRate = -1;
    /// Longest frame time fed into physics steps, s, so that a stall does not
    /// cause a burst of catch-up steps.
    float maximumDeltaTime = 0.3333333f;
};

}  // namespace engine
