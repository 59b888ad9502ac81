/*
 * Passes the on-screen controls on to the player's car and handles the pause menu, track skipping
 * and scene changes. The handlers are registered by name in reflect(), and those that drive the
 * car obtain it through target(), which searches again when no car is held and warns if there is
 * still none. Pausing and resuming share `m_mutedListener`, which remembers the listener that was
 * switched off so that the same one comes back on.
 */
#include "game/vehicle/touch_control.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/vehicle/call_by_name.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/player_car.hpp"

namespace game {
namespace {

// Accepts null, so a scene may leave any of the control groups or the pause menu unset.
void show(engine::GameObject* group, bool visible) {
    if (group) group->setActive(visible);
}

}  // namespace

void TouchControl::reflect(engine::TypeBuilder<TouchControl>& t) {
    t.field("car", &TouchControl::car)
        .field("randomSong", &TouchControl::randomSong)
        .field("cam_manager", &TouchControl::cam_manager)
        .field("Tilt_Controls", &TouchControl::Tilt_Controls)
        .field("Arrows_Controls", &TouchControl::Arrows_Controls)
        .field("gearbox1", &TouchControl::gearbox1)
        .field("gearbox2", &TouchControl::gearbox2)
        .field("PauseMenu", &TouchControl::PauseMenu)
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
        .method("racemodeOFF", &TouchControl::racemodeOFF)
        .method("ChangeView", &TouchControl::ChangeView)
        .method("NexttTrack", &TouchControl::NexttTrack)
        .method("Pause1", &TouchControl::Pause1)
        .method("Resume", &TouchControl::Resume)
        .method("ReloadScene", &TouchControl::ReloadScene)
        .method("menu", &TouchControl::menu)
        .method("GarageRUS", &TouchControl::GarageRUS);
}

void TouchControl::start() {
    engine::GameObject* music = engine().findWithTag("Music");
    // The music player is found by the method it offers, not by its type, so this code needs no
    // knowledge of its class.
    randomSong.reset(music ? behaviourOffering(*music, "NextTrack") : nullptr);

    const engine::PrefsStore& prefs = engine().prefs();
    // Mode 1 shows the tilt controls and mode 0 the arrows; any other stored value hides both.
    show(Tilt_Controls, prefs.getInt("ControlsMode") == 1);
    show(Arrows_Controls, prefs.getInt("ControlsMode") == 0);
    const bool manual = prefs.getInt("ManualGearbox") == 1;
    show(gearbox1, manual);
    show(gearbox2, manual);
    findCar();
}

void TouchControl::fixedUpdate() {
    // The car may be created after this object's start(), so the search repeats each physics step
    // until it succeeds.
    if (!car) findCar();
}

void TouchControl::findCar() {
    car.reset(findPlayerCar(engine()));
    // The stored preference is applied each time a car is found, replacing whatever `AutoGearBox`
    // that car came with.
    if (car) car->AutoGearBox = engine().prefs().getInt("ManualGearbox") == 0;
}

// Returns null after logging the operation's name, so callers simply skip their work when there is
// no car.
Car* TouchControl::target(const char* operation) {
    if (!car) findCar();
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
    if (Car* c = target("SetEbrake")) {
        c->EBrakeValue = static_cast<float>(v);
        // The flag follows the value: any nonzero input marks the handbrake as held by touch, and
        // 0 clears both. SetAxis does the same for steering, so −1 gives `SteerValue` −1 with
        // `TouchSteer` true.
        c->TouchEBrake = v != 0;
    }
}
void TouchControl::SetAxis(int v) {
    if (Car* c = target("SetAxis")) {
        c->SteerValue = static_cast<float>(v);
        c->TouchSteer = v != 0;
    }
}
void TouchControl::ShiftUp() {
    // The car's ShiftUp() yields a routine that is started on this behaviour, so calling it
    // without startRoutine() would not be equivalent.
    if (Car* c = target("ShiftUp")) startRoutine(c->ShiftUp());
}
void TouchControl::ShiftDown() {
    if (Car* c = target("ShiftDown")) startRoutine(c->ShiftDown());
}

void TouchControl::changeGearbox() {
    show(gearbox1, engine().prefs().getInt("ManualGearbox") == 1);
    // Changes only the current car. The preference is read but not written, so a car found later
    // follows the stored value again.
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

void TouchControl::ChangeView() {
    // The warning covers both an unset `cam_manager` and a call that reports failure.
    if (!cam_manager || !callByName(*cam_manager, "ChangeView")) {
        engine::log::warning("{}: ChangeView without a view switcher", gameObject().path());
    }
}

void TouchControl::NexttTrack() {
    // A level started without the garage has no music player: the button then does nothing.
    if (!randomSong || !callByName(*randomSong, "NextTrack")) {
        engine::log::info("{}: no music player, no track to skip to", gameObject().path());
    }
}

void TouchControl::Pause1() {
    show(PauseMenu, true);
    // The sound is silenced through the listener, separately from the time scale, which is set to
    // 0 below.
    setListener(false);
    engine().time().timeScale = 0.0f;
}

void TouchControl::Resume() { run(); }

void TouchControl::ReloadScene() {
    engine().loadScene(engine().activeScene().buildIndex());
    // Undoes the pause as well, since the time scale belongs to the engine and this code does not
    // count on loadScene() to restore it.
    run();
}

void TouchControl::menu() { engine().loadScene("menu"); }

void TouchControl::GarageRUS() { engine().loadScene("GarageRUS"); }

// The reverse of Pause1(), shared by Resume() and ReloadScene(). It also works without a preceding
// pause.
void TouchControl::run() {
    setListener(true);
    show(PauseMenu, false);
    engine().time().timeScale = 1.0f;
}

void TouchControl::setListener(bool on) {
    if (on) {
        // With no remembered listener, falls back to one found by type, so there can still be
        // sound if nothing was muted earlier.
        engine::audio::AudioListener* listener =
            m_mutedListener ? m_mutedListener.get() : engine().findObjectOfType<engine::audio::AudioListener>();
        if (listener) listener->enabled = true;
        m_mutedListener.reset();
        return;
    }
    // A second pause must not search again: the first listener is already off, so the loop would
    // mute another one and lose track of the first.
    if (m_mutedListener) return;
    engine().activeScene().forEach([this](engine::GameObject& object) {
        auto* listener = object.getComponent<engine::audio::AudioListener>();
        // The loop visits every object, so the check on `m_mutedListener` limits it to the first
        // match. Listeners already disabled are passed over, so that resuming does not switch on
        // one that was off before the pause.
        if (!m_mutedListener && listener && listener->enabled && object.activeInHierarchy()) {
            listener->enabled = false;
            m_mutedListener.reset(listener);
        }
    });
}

}  // namespace game
