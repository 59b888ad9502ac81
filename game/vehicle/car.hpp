#pragma once
// `Car`: the behaviour on every drivable car (the player's, the garage's
// display car, a race bot, other players' copies online). Its public fields
// are a contract with car templates, the saved state, the scenario runner and
// the other subsystems, so they keep their designed names.
//
// Each physics step a car this device controls runs its driving step
// (car_driving_step.cpp); its engine is the engine sound's pitch (× 7000 rpm).
// Creation (car_assembly.cpp) finds the wheels, mounts the rims, writes the
// car's first-appearance keys and starts the creation sequence, which applies
// the stored tuning (car_tuning.cpp) and shifts into first gear
// (car_shifting.cpp). Driver input is in car_input.cpp.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/network_service.hpp"
#include "engine/core/object_ref.hpp"
#include "game/vehicle/animator.hpp"
#include "game/vehicle/drift_receiver.hpp"
#include "game/vehicle/recorded_drift.hpp"
#include "game/vehicle/torque_curve.hpp"
#include "game/vehicle/vehicle_components.hpp"

namespace game {

class Car : public engine::Reflected<Car, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Car";
    static void reflect(engine::TypeBuilder<Car>& t);

    // --- Inputs (written by the driver input, a recorded drive and the step itself) ---
    float ThrottleValue = 0.0f;  ///< 0..1 accelerator
    /// 0..1 brake pedal; with the automatic gearbox at standstill or rolling
    /// backwards it is the reverse accelerator.
    float BrakeValue = 0.0f;
    float EBrakeValue = 0.0f;  ///< 0..1 handbrake
    float SteerValue = 0.0f;   ///< −1..1, positive right
    /// 0 engaged .. 1 disengaged; set to 1 by gear changes, eases to 0 each step.
    float ClutchValue = 0.0f;

    // --- Drivetrain and engine ---
    /// Ratio per forward gear, first gear at index 0; all > 0. Reverse uses the first.
    std::vector<float> gears;
    int gear = 0;             ///< −1 reverse, 0 neutral, 1..gears.size() forward
    float DriveTrain = 0.0f;  ///< rear axle's share of the drive torque, 0 (front drive) .. 1 (rear drive)
    float ShiftTime = 0.05f;  ///< s, length of a gear change
    int MaxRPM = 7000;        ///< rev limit, rpm
    TorqueCurve HP;           ///< torque factor over engine pitch, from the installed engine
    int SHP = 0;              ///< power of the installed engine
    int THP = 0;              ///< extra power from tuning
    float WHP = 0.0f;         ///< drive-torque figure of the current step (wheels get 12 × this)
    float NOS_Power = 0.0f;   ///< added to the power while NOS_Active
    bool NOS_Active = false;
    bool Turbo = false;        ///< turbo sounds and boost torque
    bool AutoGearBox = false;  ///< automatic gearbox (the player's setting; templates start with it on)
    bool LaunchControl = false;///< holds revs for a start while in neutral
    bool WaitMode = false;     ///< held in neutral with the handbrake on (race start)
    bool Shifting = false;     ///< a gear change is in progress
    /// The engine sound; its pitch is the engine speed (pitch × 7000 = rpm).
    engine::audio::AudioSource* RevEngineSound = nullptr;

    // --- Motion, computed each step ---
    float Speed = 0.0f;             ///< body speed (m/s) × 2.4; the dashboard shows × 1.4
    float rpm = 0.0f;               ///< mean |rotation rate| of the driven wheels, rev/min
    engine::Vec3 localVel{0.0f};    ///< body velocity in the car's axes, m/s (x right, y up, z forward)

    // --- Wheels, found when the car is created ---
    WheelColliderComponent* FL = nullptr;
    WheelColliderComponent* FR = nullptr;
    WheelColliderComponent* RL = nullptr;
    WheelColliderComponent* RR = nullptr;
    int SteerLock = 40;  ///< largest steering angle, degrees

    // --- Mode and identity ---
    bool Driveble = true;   ///< takes inputs; the garage's display car has it off
    bool AI = false;        ///< a bot playing back a recorded drive
    bool RaceMode = false;  ///< race tyres
    // --- Replication (car_replication.cpp) ---
    engine::Vec3 target_pos{0.0f};  ///< a copy: the last received world position
    engine::Vec3 target_rot{0.0f};  ///< a copy: the last received world orientation, Euler degrees
    std::string netview;            ///< the car's network view ("owner/number"); empty offline
    bool isMine = true;     ///< this device controls the car
    bool isOnline = false;  ///< connected to an online room
    /// The name tag put over a copy: an object with a child "name" carrying a TextMesh.
    std::shared_ptr<engine::ObjectTemplate> player_info;
    // The drop and parts a newly joined player is told about; the template's values.
    float curent_drop = 0.0f;
    int current_rims = 0;
    int current_exhaust = 0;
    int current_misc = 0;
    float Snow = 0.0f;      ///< the level's grip reduction, ≥ 0: grip is divided by Snow + 1

    // --- Drift handling ---
    float drift_angle = 0.0f;  ///< degrees, −90..90, positive sliding right
    float ebrake_kick = 0.0f;  ///< 1 just after a handbrake release, falling by 0.04 per step
    bool ebrake_kicked = false;

    // --- On-screen pedals held (the keyboard routine leaves those inputs alone) ---
    bool TouchGas = false;
    bool TouchBrake = false;
    bool TouchSteer = false;   ///< an on-screen steering arrow is held
    bool TouchEBrake = false;  ///< the on-screen handbrake is held

    // --- Turbo and exhaust ---
    engine::audio::AudioSource* TurboSound = nullptr;
    /// Its volume (0..0.7) is the boost that raises the torque.
    engine::audio::AudioSource* FullBoostSound = nullptr;
    engine::audio::AudioSource* BOVSound = nullptr;
    engine::audio::AudioSource* FullBoostBOVSound = nullptr;
    engine::audio::AudioSource* BackfireSound = nullptr;
    bool BOV_played = false;  ///< the blow-off of the current throttle lift has played
    /// The exhaust flame; its first child carries a second system that fires with it.
    ParticleSystemComponent* Backfire = nullptr;
    /// Scales the dashboard's boost needle; 0 leaves it to the throttle alone.
    float turbo_bar = 0.0f;

    // --- Tuning ---
    std::shared_ptr<MaterialAsset> BodyColorMaterial;  ///< the body paint, shared by the painted parts
    /// The rim set: a Rim_Asset with one child per design and a last child that is not one.
    std::shared_ptr<engine::ObjectTemplate> rim_asset;
    bool random_car = false;  ///< skips the first-appearance keys
    int Price = 0;            ///< price in the garage
    engine::Color BodyColor;  ///< the body colour last applied
    engine::Color RimsColor;  ///< the rim colour last applied
    engine::Transform* FLWheel = nullptr;
    engine::Transform* FRWheel = nullptr;
    engine::Transform* RLWheel = nullptr;
    engine::Transform* RRWheel = nullptr;
    /// Paintable rim renderers, wheel by wheel (FL, FR, RL, RR), n per wheel.
    std::vector<MeshRendererComponent*> rims_paints;
    float front_offset = 0.0f;  ///< m, template local x of the front-left pivot
    float rear_offset = 0.0f;   ///< m, template local x of the rear-left pivot
    /// Part groups: each child is one variant, child 0 the stock part.
    engine::Transform* FrontBumpers = nullptr;
    engine::Transform* RearBumpers = nullptr;
    engine::Transform* SideSkirts = nullptr;
    engine::Transform* Wings = nullptr;
    engine::Transform* Exhaust = nullptr;
    std::vector<std::shared_ptr<TextureAsset>> liveries;  ///< livery n (n ≥ 1) is entry n − 1
    std::string CurrentEngine;                              ///< the installed engine's name
    // One entry per engine the car can take, in the same order.
    std::vector<std::string> Engines;
    std::vector<int> EnginePowers;
    std::vector<int> EnginePrices;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> EngineSounds;
    std::vector<TorqueCurve> EngineCurves;

    // --- Visual effects and damage (car_effects.cpp); FLWheel..RRWheel are above ---
    bool Visual_Damage = false;  ///< the body mesh dents on impact
    /// The body whose mesh dents; the car gives it its own copy of the mesh on the first dent.
    MeshRendererComponent* body_mesh = nullptr;
    float mesh_scale = 1.0f;              ///< the body mesh's scale
    engine::Vec3 mesh_offset{0.0f};       ///< its origin in the car's axes, m
    std::shared_ptr<engine::ObjectTemplate> smoke;     ///< tyre smoke holder, one copy per wheel
    std::shared_ptr<engine::ObjectTemplate> crash_fx;  ///< the crash effect (a CrashFX and an audio source)
    engine::GameObject* Brakes = nullptr;              ///< the brake lights, on while braking
    engine::Transform* InteriorWheel = nullptr;        ///< the cockpit's steering wheel
    Animator* driver_hands = nullptr;                  ///< its float "Speed" follows the wheel's turning
    /// The visible wheels' turns (FL, FR, RL, RR) too small to show yet,
    /// degrees: a wheel that barely creeps turns in visible steps instead of
    /// marking itself as moved every step.
    std::array<float, 4> unshown_wheel_turn{};
    // Cockpit animation state.
    float delta_steer = 0.0f;
    float temp_ang = 0.0f;
    float ang = 0.0f;
    float spd = 0.0f;
    float dash_rpm = 0.0f;
    engine::Transform* Cam = nullptr;      ///< the camera pivot, the child "CAM"
    engine::Vec3 CamTargetPos{0.0f};       ///< its template local position, m
    engine::Transform* RPM_dash = nullptr;    ///< the rev counter's needle
    engine::Transform* Speed_dash = nullptr;  ///< the speedometer's needle
    float speed_factor = 1.0f;  ///< needle scale per car
    float rpm_factor = 1.0f;

    // --- Drift report (car_drift_report.cpp) ---
    /// The level's drift scorer, found when the car is created; empty in a scene without one.
    engine::Ref<DriftReceiver> score_manager;
    /// The rear-right and rear-left ground contacts of the last report; empty in the air.
    /// Not in the reflection table: a contact is not a value a file or script can hold.
    std::optional<engine::physics::WheelGroundHit> hitR;
    std::optional<engine::physics::WheelGroundHit> hitL;

    // --- Recorded drive (car_recorded_drive.cpp) ---
    /// The four histories: the car's own (max_frames entries each) or, on a
    /// bot, the scene's drive, shared with `capture`.
    std::shared_ptr<RecordedDrive> history;
    float quality = 1.0f;      ///< sampling density: a sample every 0.1 / quality s
    float delay_timer = 0.0f;  ///< s since the last sample
    bool Recording = false;
    int frame = 0;             ///< the current sample
    int max_frames = 5000;     ///< a recording's capacity; on a bot, the length of its drive
    engine::Ref<Recorded_Drift> capture;  ///< the scene's recorded drive, if any
    /// R: starts a recording, or stops it and saves it to the data folder.
    void ToggleRecording();

    // --- Behaviour ---
    void awake() override;
    void fixedUpdate() override;
    void update(float dt) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// The engine pitch: the engine sound's playback pitch (× 7000 = rpm).
    float enginePitch() const;

    // --- Gear shifts, blow-off and backfire (car_shifting.cpp) ---
    /// A new upshift sequence; the caller starts it on a behaviour of its choice.
    engine::Routine ShiftUp();
    engine::Routine ShiftDown();
    void BOV();
    void ShotBackFire();

    // --- Driver input routines, run by the driving step (car_input.cpp) ---
    /// Desktop builds: keys W/S/arrows, space, the "Horizontal" axis.
    void PC_Control();
    /// Phone builds: tilt steering when "ControlsMode" is 1.
    void Mobile_Control();

    // --- Tuning setters (car_tuning.cpp) ---
    void SetBodyColor(engine::Color color, engine::Color gloss);
    void SetRimsColor(engine::Color color);
    void SetRim(int rim);
    void SetGearBox();
    void SetDrop(float v);
    void SetCamber(float v);
    void SetRadius(float v);
    void SetFrontBumper(int id);
    void SetRearBumper(int id);
    void SetSideSkirts(int id);
    void SetWing(int id);
    void SetExhaust(int id);
    void SetEngine(std::string id);
    void SetDecal(int id);

    // --- Remote calls from the car's controlling device (car_replication.cpp) ---
    void SendData(engine::Vec3 pos, engine::Vec3 rot, float engine_sound, float target_rpm, float angle);
    void SendPlayerInfo(std::string name);
    void SendCarInfo(engine::Vec3 body_color, engine::Vec3 rims_color, float drop, int rims, int exhaust, int misc);
    /// In the child named Category, only the child number `index` is on.
    void SetAPart(std::string Category, int index);

    // --- Tyre models (applied to FL, FR, RL, RR each step) ---
    void SetFriction(WheelColliderComponent& wheel);
    void SetFrictionRace(WheelColliderComponent& wheel);

    /// The car key prefix: the spawned object's name ("Kestrel(Clone)").
    const std::string& keyPrefix() const { return gameObject().name; }
    /// The wheel pivot ("FL", ...) that a wheel collider hangs under.
    static engine::Transform& pivotOf(const WheelColliderComponent& wheel);

private:
    // car_assembly.cpp
    bool assemble();
    void mountRims();
    void placeTyreSmoke();
    void initialiseFirstAppearance();
    engine::Routine creationSequence();
    void dressAsBot();
    void applyStoredTuning();

    // car_recorded_drive.cpp
    static void reflectRecordedDrive(engine::TypeBuilder<Car>& t);
    void setUpRecordedDrive();
    void recordedDriveStep();
    void playBack();
    void record();
    void stopRecording();

    // car_drift_report.cpp
    void findDriftScorer();
    void reportDrift();

    // car_driving_step.cpp
    void drivingStep();
    void steerFrontWheels();
    void applyTyreModels();
    void runInputRoutine();

    // car_effects.cpp
    void brakeLights();
    void cockpitAnimation();
    void cameraPivot();
    void wheelVisuals();
    void copyWheelVisuals();
    void placeWheelsOnSuspension();
    void dentBody(const engine::Vec3& contact);

    // car_replication.cpp
    void onlineSetUp();
    void remoteSetUp();
    void copyStep();
    void sendState();
    void greetPlayer(int playerId);
    void onDestroy() override;

    /// Tells a player who joins the room about this car (paint, parts, name).
    class JoinListener final : public engine::NetworkListener {
    public:
        explicit JoinListener(Car& car) : m_car(car) {}
        void onPlayerJoined(int playerId) override { m_car.greetPlayer(playerId); }

    private:
        Car& m_car;
    };
    JoinListener m_joinListener{*this};
    bool m_listening = false;
    bool m_stateReceived = false;  ///< a copy has had its first "SendData"

    // car_shifting.cpp
    static engine::Routine upshiftSequence(engine::Ref<Car> car);
    static engine::Routine downshiftSequence(engine::Ref<Car> car);
    bool canShift() const;
    void turboSounds(float pitch);
    void fireFlame();
    void rockBody(float impulse);
    void setEngineVolume(float volume);
    float engineVolumeNow() const;
    void automaticShifting();

    // car_input.cpp
    void keyboardShortcuts();

    void ownBodyMaterial();
    void setPartGroup(engine::Transform* group, int id);
    bool isFrontWheel(const WheelColliderComponent& wheel) const { return &wheel == FL || &wheel == FR; }

    RigidBodyComponent* m_body = nullptr;
    /// The "Rims" copy mounted on each visible wheel, FL, FR, RL, RR.
    std::array<engine::Ref<engine::GameObject>, 4> m_rims;
    /// The car can run its driving step (wheels, body, sounds and gears found).
    bool m_assembled = false;
};

}  // namespace game
