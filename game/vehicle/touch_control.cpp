#include "game/vehicle/touch_control.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/vehicle/car.hpp"

namespace game {
namespace {

void show(engine::GameObject* group, bool visible) {
    if (group) group->setActive(visible);
}

}  // namespace

void TouchControl::reflect(engine::TypeBuilder<TouchControl>& t) {
    t.field("car", &TouchControl::car)
        .field("Tilt_Controls", &TouchControl::Tilt_Controls)
        .field("Arrows_Controls", &TouchControl::Arrows_Controls)
        .field("gearbox1", &TouchControl::gearbox1)
        .field("gearbox2", &TouchControl::gearbox2)
        .method("SetThrottle", &TouchControl::SetThrottle)
        .method("SetThrottleBool", &TouchControl::SetThrottleBool)
        .method("SetBrake", &TouchControl::SetBrake)
        .method("SetBrakeBool", &TouchControl::SetBrakeBool)
        .method("SetEbrake", &TouchControl::SetEbrake)
        .method("SetAxis", &TouchControl::SetAxis)
        .method("ShiftUp", &TouchControl::ShiftUp)
        .method("ShiftDown", &TouchControl::ShiftDown)
        .method("changeGearbox", &TouchControl::changeGearbox)
        .method("changeGearbox2", &TouchControl::changeGearbox2)
        .method("racemode", &TouchControl::racemode)
        .method("racemodeOFF", &TouchControl::racemodeOFF);
}

void TouchControl::start() {
    engine::GameObject* player = engine().findWithTag("Player");
    car.reset(player ? player->getComponent<Car>() : nullptr);
    if (!car) {
        engine::log::error("{}: no car tagged Player in the level; the driving controls do nothing",
                           gameObject().path());
    }

    const engine::PrefsStore& prefs = engine().prefs();
    show(Tilt_Controls, prefs.getInt("ControlsMode") == 1);
    show(Arrows_Controls, prefs.getInt("ControlsMode") == 0);
    const bool manual = prefs.getInt("ManualGearbox") == 1;
    show(gearbox1, manual);
    show(gearbox2, manual);
    if (car) car->AutoGearBox = prefs.getInt("ManualGearbox") == 0;
}

Car* TouchControl::target(const char* operation) {
    Car* c = car.get();
    if (!c) engine::log::warning("{}: {} without a car", gameObject().path(), operation);
    return c;
}

void TouchControl::SetThrottle(int v) {
    if (Car* c = target("SetThrottle")) c->ThrottleValue = static_cast<float>(v);
}
void TouchControl::SetThrottleBool(bool value) {
    if (Car* c = target("SetThrottleBool")) c->TouchGas = value;
}
void TouchControl::SetBrake(int v) {
    if (Car* c = target("SetBrake")) c->BrakeValue = static_cast<float>(v);
}
void TouchControl::SetBrakeBool(bool value) {
    if (Car* c = target("SetBrakeBool")) c->TouchBrake = value;
}
void TouchControl::SetEbrake(int v) {
    if (Car* c = target("SetEbrake")) c->EBrakeValue = static_cast<float>(v);
}
void TouchControl::SetAxis(int v) {
    if (Car* c = target("SetAxis")) c->SteerValue = static_cast<float>(v);
}
void TouchControl::ShiftUp() {
    if (Car* c = target("ShiftUp")) startRoutine(c->ShiftUp());
}
void TouchControl::ShiftDown() {
    if (Car* c = target("ShiftDown")) startRoutine(c->ShiftDown());
}

void TouchControl::changeGearbox() {
    show(gearbox1, engine().prefs().getInt("ManualGearbox") == 1);
    if (Car* c = target("changeGearbox")) c->AutoGearBox = false;
}

void TouchControl::changeGearbox2() {
    show(gearbox1, engine().prefs().getInt("ManualGearbox") == 0);
    if (Car* c = target("changeGearbox2")) c->AutoGearBox = true;
}

void TouchControl::racemode() {
    if (Car* c = target("racemode")) c->RaceMode = true;
}
void TouchControl::racemodeOFF() {
    if (Car* c = target("racemodeOFF")) c->RaceMode = false;
}

}  // namespace game
