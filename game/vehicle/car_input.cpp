// Driver input read by the car itself: the keyboard and tilt routines of the
// driving step and the keyboard shortcuts tested every frame. The on-screen
// controls write the same fields through TouchControl.

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/input.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/vehicle/car.hpp"

namespace game {
namespace {

// Phone builds steer by tilt; every other build reads the keyboard.
#if defined(__ANDROID__) || defined(COUNTERSTEER_IOS)
constexpr bool kPhoneBuild = true;
#else
constexpr bool kPhoneBuild = false;
#endif

}  // namespace

void Car::runInputRoutine() {
    if constexpr (kPhoneBuild) {
        Mobile_Control();
    } else {
        PC_Control();
    }
}

void Car::PC_Control() {
    const engine::Input& input = engine().input();
    if (input.getKey(engine::Key::W) || input.getKey(engine::Key::Up)) {
        ThrottleValue = 1.0f;
    } else if (!TouchGas) {
        ThrottleValue = 0.0f;
    }
    if (input.getKey(engine::Key::S) || input.getKey(engine::Key::Down)) {
        BrakeValue = 1.0f;
    } else if (!TouchBrake) {
        BrakeValue = 0.0f;
    }
    // The handbrake key also cuts the drive.
    if (input.getKey(engine::Key::Space)) {
        ClutchValue = 1.0f;
        EBrakeValue = 1.0f;
    } else if (!TouchEBrake) {
        EBrakeValue = 0.0f;
    }
    // On a desktop the on-screen arrows and handbrake work with the mouse too.
    if (!TouchSteer) SteerValue = input.getAxis("Horizontal");
}

void Car::Mobile_Control() {
    if (engine().prefs().getInt("ControlsMode") != 1) return;  // the on-screen controls steer
    SteerValue = std::clamp(engine().input().acceleration().x * 2.0f, -1.0f, 1.0f);
}

void Car::keyboardShortcuts() {
    const engine::Input& input = engine().input();
    if (input.getKeyDown(engine::Key::LeftShift)) startRoutine(ShiftUp());
    if (input.getKeyDown(engine::Key::LeftControl)) startRoutine(ShiftDown());
    if (input.getKeyDown(engine::Key::L)) LaunchControl = !LaunchControl;
    // A standing start begins with the clutch disengaged.
    if (input.getKeyDown(engine::Key::Up) && Speed < 10.0f) ClutchValue = 1.0f;
    if (input.getKeyDown(engine::Key::R)) ToggleRecording();
    if (input.getKeyDown(engine::Key::G)) AutoGearBox = !AutoGearBox;
}

}  // namespace game
