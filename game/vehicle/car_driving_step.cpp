// The driving step: once per physics step on a car this device controls.

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/car_guards.hpp"
#include "game/vehicle/drivetrain.hpp"
#include "game/vehicle/engine_model.hpp"
#include "game/vehicle/engine_sounds.hpp"
#include "game/vehicle/gearbox.hpp"
#include "game/vehicle/steering.hpp"
#include "game/vehicle/tyre_model.hpp"

namespace game {

// The stages in their order. Each reads the engine pitch and the fields as
// the stages before it have left them. Inputs read in stage 18 act from the
// next step on, and wait mode (17) holds before the inputs can overwrite it.
// The brake lights, the cockpit, the camera pivot and the wheel visuals come
// with the car's visual effects; the drift report with the drift scorer; the
// recorded drive (car_recorded_drive.cpp) and the online send with their own modules.
void Car::drivingStep() {
    RigidBodyComponent& body = *m_body;
    const engine::Transform& pose = transform();
    keepInputsInRange(*this);

    // 1. Drift angle, from the previous step's local velocity.
    drift_angle = driftAngle(localVel);

    // 2. Recorded drive: a bot plays back, a recording car records.
    recordedDriveStep();

    // 3-5. Driven wheels' rotation rate, speed, velocity in the car's axes.
    const bool frontDriven = drivenAxleIsFront(DriveTrain);
    const float leftRpm = (frontDriven ? FL : RL)->rpm();
    const float rightRpm = (frontDriven ? FR : RR)->rpm();
    rpm = (std::abs(leftRpm) + std::abs(rightRpm)) * 0.5f;
    const engine::Vec3 velocity = body.velocity();
    Speed = glm::length(velocity) * 2.4f;
    localVel = pose.inverseTransformDirection(velocity);
    const float vx = localVel.x;
    const float vz = localVel.z;

    // 6-7. Turbo and boost sounds, engine volume.
    turboSounds(enginePitch());
    setEngineVolume(engineVolume(enginePitch(), ThrottleValue));

    // 8. Engine pitch and drive torque.
    const float ratio = ratioOf(gears, gear);
    EngineInputs engineIn;
    engineIn.gear = gear;
    engineIn.ratio = ratio;
    engineIn.shifting = Shifting;
    engineIn.clutch = ClutchValue;
    engineIn.throttle = ThrottleValue;
    engineIn.brake = BrakeValue;
    engineIn.autoGearBox = AutoGearBox;
    engineIn.launchControl = LaunchControl;
    engineIn.rpm = rpm;
    engineIn.speed = Speed;
    engineIn.maxRpm = MaxRPM;
    engineIn.basePower = SHP + THP;
    engineIn.power = static_cast<float>(SHP + THP) + (NOS_Active ? NOS_Power : 0.0f);
    engineIn.boostVolume = FullBoostSound->volume();
    engineIn.torqueCurve = &HP;
    const EngineStep engineOut = stepEngine(engineIn, enginePitch(), engine().random());
    if (engineOut.bounced) setEngineVolume(0.3f);
    RevEngineSound->setPitch(engineOut.pitch);
    WHP = engineOut.whp;
    if (engineOut.backfire) ShotBackFire();

    // 9. Brake lights, extra drag while braking forwards.
    brakeLights();
    if (vz > kBrakeDragMinSpeed) body.addForce(pose.forward() * (-kBrakeDrag * BrakeValue));

    // 10. Steering.
    steerFrontWheels();

    // 11. Cockpit.
    if (!AI) cockpitAnimation();

    // 12. Gear top speed.
    if (aboveGearTopSpeed(gear, ratio, Speed, vz)) body.addForce(pose.forward() * -kGearTopSpeedDrag);

    // 13. Clutch.
    ClutchValue = engageClutch(ClutchValue, Speed);

    // 14. Handbrake release kick.
    stepHandbrakeKick(ebrake_kick, ebrake_kicked, EBrakeValue);

    // 15. Motor torque.
    const AxleTorques drive = motorTorques(WHP, DriveTrain);
    FL->setMotorTorque(drive.front);
    FR->setMotorTorque(drive.front);
    RL->setMotorTorque(drive.rear);
    RR->setMotorTorque(drive.rear);

    // 16. Brakes and the automatic drive selection.
    const BrakeStep brakes = brakesAndDriveSelection({AutoGearBox, vz, ThrottleValue, BrakeValue, EBrakeValue, gear});
    FL->setBrakeTorque(brakes.front);
    FR->setBrakeTorque(brakes.front);
    RL->setBrakeTorque(brakes.rear);
    RR->setBrakeTorque(brakes.rear);
    gear = brakes.gear;

    // 17. Wait mode, or the automatic gearbox.
    if (WaitMode) {
        EBrakeValue = 1.0f;
        gear = 0;
    } else if (AutoGearBox) {
        automaticShifting();
    }

    // 18. Inputs.
    if (AI) {
        AutoGearBox = true;
    } else if (Driveble) {
        runInputRoutine();
    } else {
        // The display car stands with its handbrake on and its wheels slightly turned.
        ThrottleValue = 0.0f;
        BrakeValue = 0.0f;
        EBrakeValue = 1.0f;
        SteerValue = 0.15f;
    }

    // 19. Camera pivot.
    cameraPivot();

    // 20. Drift push.
    const float push = driftPush(vx, ThrottleValue);
    if (push != 0.0f) body.addForce(pose.right() * push);

    // 21. Wheel visuals.
    wheelVisuals();

    // 22. Tyre friction.
    applyTyreModels();

    // 23. Drift report to the scorer.
    reportDrift();

    // 24. Online: the state for the other players' copies.
    if (isOnline) sendState();
}

void Car::steerFrontWheels() {
    SteeringInputs in;
    in.steer = SteerValue;
    in.steerLock = SteerLock;
    in.sidewaysSpeed = localVel.x;
    in.forwardSpeed = localVel.z;
    in.speed = Speed;
    in.reverse = gear < 0;
    in.bot = AI;
    for (WheelColliderComponent* wheel : {FL, FR}) wheel->setSteerAngle(steerWheel(wheel->steerAngle(), in));
}

void Car::automaticShifting() {
    if (Shifting || gear < 1) return;
    const AutoShift shift = autoShift(gear, ratioOf(gears, gear), enginePitch(), Speed, MaxRPM);
    if (shift.up) startRoutine(ShiftUp());
    if (shift.down) startRoutine(ShiftDown());
}

void Car::applyTyreModels() {
    for (WheelColliderComponent* wheel : {FL, FR, RL, RR}) {
        if (RaceMode) {
            SetFrictionRace(*wheel);
        } else {
            SetFriction(*wheel);
        }
    }
}

namespace {

/// Reads the wheel's contact; false (and nothing written) without one.
bool tyreInputsOf(const WheelColliderComponent& wheel, const Car& car, bool front, TyreInputs& in) {
    const std::optional<engine::physics::WheelGroundHit> hit = wheel.groundHit();
    if (!hit) return false;
    in.frontWheel = front;
    in.sidewaysSpeed = car.localVel.x;
    in.forwardSpeed = car.localVel.z;
    in.forwardSlip = hit->forwardSlip;
    in.sidewaysSlip = hit->sidewaysSlip;
    in.throttle = car.ThrottleValue;
    in.handbrake = car.EBrakeValue;
    in.snow = car.Snow;
    in.kick = car.ebrake_kick;
    return true;
}

/// Replaces only the stiffness of each curve; the template's shapes stay.
void writeStiffness(WheelColliderComponent& wheel, const TyreStiffness& stiffness) {
    engine::physics::FrictionCurve forward = wheel.forwardFriction();
    engine::physics::FrictionCurve sideways = wheel.sidewaysFriction();
    forward.stiffness = stiffness.forward;
    sideways.stiffness = stiffness.sideways;
    wheel.setForwardFriction(forward);
    wheel.setSidewaysFriction(sideways);
}

}  // namespace

void Car::SetFriction(WheelColliderComponent& wheel) {
    TyreInputs in;
    if (!tyreInputsOf(wheel, *this, isFrontWheel(wheel), in)) return;  // in the air: keeps its last grip
    writeStiffness(wheel, normalTyreStiffness(in));
}

void Car::SetFrictionRace(WheelColliderComponent& wheel) {
    TyreInputs in;
    if (!tyreInputsOf(wheel, *this, isFrontWheel(wheel), in)) return;
    writeStiffness(wheel, raceTyreStiffness(in));
}

}  // namespace game
