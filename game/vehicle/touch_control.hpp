#pragma once
// `TouchControl`: the on-screen driving controls of a level. Its operations
// are bound to the driving screen's buttons and write the player's car's
// input fields at once. The buttons give whole values: SetThrottle(1) and
// SetThrottleBool(true) on press, SetThrottle(0) and SetThrottleBool(false)
// on release; likewise the brake and handbrake; SetAxis(−1 / 1 / 0) for left,
// right and release.
//
// The screen's own buttons pause the level (time scale 0 and the audio
// listener off, which stops physics, shifts and every sound), resume,
// restart, leave, switch the camera view and skip the music track. The view
// switcher and the music player live in libraries this one cannot depend on,
// so they are held as plain behaviours and called by operation name.

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_ref.hpp"

namespace engine::audio {
class AudioListener;
}

namespace game {

class Car;

class TouchControl : public engine::Reflected<TouchControl, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "TouchControl";
    static void reflect(engine::TypeBuilder<TouchControl>& t);

    /// The player's car (tagged "Player"), looked for until it appears.
    engine::Ref<Car> car;
    /// The music player (a `random_song` on the object tagged "Music"), found at start; may be absent.
    engine::Ref<engine::Behaviour> randomSong;
    /// The view switcher (`CamManager`), set in the scene.
    engine::Ref<engine::Behaviour> cam_manager;
    engine::GameObject* Tilt_Controls = nullptr;    ///< shown for tilt steering
    engine::GameObject* Arrows_Controls = nullptr;  ///< the steering buttons
    engine::GameObject* gearbox1 = nullptr;         ///< manual gearbox shift buttons
    engine::GameObject* gearbox2 = nullptr;
    engine::GameObject* PauseMenu = nullptr;  ///< hidden while the level runs

    void start() override;
    void fixedUpdate() override;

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

    void ChangeView();
    void NexttTrack();
    void Pause1();
    void Resume();
    /// Loads the level again; the reload ends in the running state.
    void ReloadScene();
    /// Leave to the garage; time stays as it is (a scene with TimeScaleOne restarts it).
    void menu();
    void GarageRUS();

private:
    /// The car, or null after logging that there is none.
    Car* target(const char* operation);
    /// Takes the player's car when there is one, with the stored gearbox choice.
    void findCar();
    void run();
    void setListener(bool on);

    /// The listener Pause1 switched off, switched back on by Resume.
    engine::Ref<engine::audio::AudioListener> m_mutedListener;
};

}  // namespace game
