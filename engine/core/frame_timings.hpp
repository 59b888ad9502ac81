#pragma once
// Where one Engine::frame's CPU time went, for benchmarks and profiling.
// The engine fills it only while one is set (Engine::setFrameTimings); unset,
// each phase costs one null test.

namespace engine {

struct FrameTimings {
    double behavioursMs = 0.0;    ///< fixedUpdate, update, timed sequences, lateUpdate and start
    double systemStepsMs = 0.0;   ///< the systems' fixedStep: physics (wheels, world step, contacts)
    double systemFramesMs = 0.0;  ///< the systems' frame: audio, interface, render scene sync
    double otherMs = 0.0;         ///< input, destruction, scene loads, frame-end hooks (the store's commit)

    /// Adds another frame's times, phase by phase (a benchmark's sum over its frames).
    FrameTimings& operator+=(const FrameTimings& frame) {
        behavioursMs += frame.behavioursMs;
        systemStepsMs += frame.systemStepsMs;
        systemFramesMs += frame.systemFramesMs;
        otherMs += frame.otherMs;
        return *this;
    }
    double totalMs() const { return behavioursMs + systemStepsMs + systemFramesMs + otherMs; }
};

}  // namespace engine
