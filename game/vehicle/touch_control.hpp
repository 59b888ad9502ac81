#pragma once
// `TouchControl`: the on-screen driving controls of a level. Its operations
// are bound to the driving screen's buttons and write the player's car's
// input fields at once. The buttons give whole values: SetThrottle(1) and
// SetThrottleBool(true) on press, SetThrottle(0) and SetThrottleBool(false)
// on release; likewise the brake and handbrake; SetAxis(−1 / 1 / 0) for left,
// right and release.

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_ref.hpp"

namespace game {

class Car;

class TouchControl : public engine::Reflected<TouchControl, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "TouchControl";
    static void reflect(engine::TypeBuilder<TouchControl>& t);

    /// The player's car (tagged "Player"), found when the controls start.
    engine::Ref<Car> car;
    engine::GameObject* Tilt_Controls = nullptr;    ///< shown for tilt steering
    engine::GameObject* Arrows_Controls = nullptr;  ///< the steering buttons
    engine::GameObject* gearbox1 = nullptr;         ///< manual gearbox shift buttons
    engine::GameObject* gearbox2 = nullptr;

    void start() override;

    void SetThrottle(int v);
    void SetThrottleBool(bool value);
    void SetBrake(int v);
    void SetBrakeBool(bool value);
    void SetEbrake(int v);
    void SetAxis(int v);
    /// The shift sequences run on these controls.
    void ShiftUp();
    void ShiftDown();
    void changeGearbox();
    void changeGearbox2();
    void racemode();
    void racemodeOFF();

private:
    /// The car, or null after logging that there is none.
    Car* target(const char* operation);
};

}  // namespace game
