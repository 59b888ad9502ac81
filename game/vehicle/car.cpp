/*
 * Publishes the car's members by name and decides what kind of step the car takes. Each physics
 * step passes three gates in order: a car that is not assembled does nothing, a car that has lost
 * a part is stopped, and a copy of another player's car takes the copy step. What is left takes
 * the driving step. The per-frame update handles only keyboard shortcuts.
 */
#include "game/vehicle/car.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/vehicle/car_guards.hpp"

namespace game {

// The strings, not the C++ names, are what outside users look up, so renaming one breaks them
// although the code still compiles. Fields listed here can be written from outside, wheel and
// sound pointers included, which is why fixedUpdate checks the parts again on every step. A method
// can be called by name only when it is listed; ShiftUp and ShiftDown are not in this chain, as
// they return a routine that the caller has to start.
void Car::reflect(engine::TypeBuilder<Car>& t) {
    // The remote methods differ in delivery. SendData carries position, rotation and engine state,
    // which the next call replaces, so it is Sequenced. SendPlayerInfo and SendCarInfo carry the
    // name, paint and parts, which no steady stream of later calls would make good, so they are
    // Reliable.
    t.field("ThrottleValue", &Car::ThrottleValue)
        .field("BrakeValue", &Car::BrakeValue)
        .field("EBrakeValue", &Car::EBrakeValue)
        .field("SteerValue", &Car::SteerValue)
        .field("ClutchValue", &Car::ClutchValue)
        .field("gears", &Car::gears)
        .field("gear", &Car::gear)
        .field("DriveTrain", &Car::DriveTrain)
        .field("ShiftTime", &Car::ShiftTime)
        .field("MaxRPM", &Car::MaxRPM)
        .field("HP", &Car::HP)
        .field("SHP", &Car::SHP)
        .field("THP", &Car::THP)
        .field("WHP", &Car::WHP)
        .field("NOS_Power", &Car::NOS_Power)
        .field("NOS_Active", &Car::NOS_Active)
        .field("Turbo", &Car::Turbo)
        .field("AutoGearBox", &Car::AutoGearBox)
        .field("LaunchControl", &Car::LaunchControl)
        .field("WaitMode", &Car::WaitMode)
        .field("Shifting", &Car::Shifting)
        .field("RevEngineSound", &Car::RevEngineSound)
        .field("Speed", &Car::Speed)
        .field("rpm", &Car::rpm)
        .field("localVel", &Car::localVel)
        .field("FL", &Car::FL)
        .field("FR", &Car::FR)
        .field("RL", &Car::RL)
        .field("RR", &Car::RR)
        .field("SteerLock", &Car::SteerLock)
        .field("Driveble", &Car::Driveble)
        .field("AI", &Car::AI)
        .field("RaceMode", &Car::RaceMode)
        .field("target_pos", &Car::target_pos)
        .field("target_rot", &Car::target_rot)
        .field("netview", &Car::netview)
        .field("isMine", &Car::isMine)
        .field("isOnline", &Car::isOnline)
        .field("player_info", &Car::player_info)
        .field("curent_drop", &Car::curent_drop)
        .field("current_rims", &Car::current_rims)
        .field("current_exhaust", &Car::current_exhaust)
        .field("current_misc", &Car::current_misc)
        .field("Snow", &Car::Snow)
        .field("drift_angle", &Car::drift_angle)
        .field("ebrake_kick", &Car::ebrake_kick)
        .field("ebrake_kicked", &Car::ebrake_kicked)
        .field("TouchGas", &Car::TouchGas)
        .field("TouchBrake", &Car::TouchBrake)
        .field("TouchSteer", &Car::TouchSteer)
        .field("TouchEBrake", &Car::TouchEBrake)
        .field("TurboSound", &Car::TurboSound)
        .field("FullBoostSound", &Car::FullBoostSound)
        .field("BOVSound", &Car::BOVSound)
        .field("FullBoostBOVSound", &Car::FullBoostBOVSound)
        .field("BackfireSound", &Car::BackfireSound)
        .field("BOV_played", &Car::BOV_played)
        .field("Backfire", &Car::Backfire)
        .field("turbo_bar", &Car::turbo_bar)
        .field("BodyColorMaterial", &Car::BodyColorMaterial)
        .field("rim_asset", &Car::rim_asset)
        .field("random_car", &Car::random_car)
        .field("Price", &Car::Price)
        .field("BodyColor", &Car::BodyColor)
        .field("RimsColor", &Car::RimsColor)
        .field("FLWheel", &Car::FLWheel)
        .field("FRWheel", &Car::FRWheel)
        .field("RLWheel", &Car::RLWheel)
        .field("RRWheel", &Car::RRWheel)
        .field("rims_paints", &Car::rims_paints)
        .field("front_offset", &Car::front_offset)
        .field("rear_offset", &Car::rear_offset)
        .field("FrontBumpers", &Car::FrontBumpers)
        .field("RearBumpers", &Car::RearBumpers)
        .field("SideSkirts", &Car::SideSkirts)
        .field("Wings", &Car::Wings)
        .field("Exhaust", &Car::Exhaust)
        .field("liveries", &Car::liveries)
        .field("CurrentEngine", &Car::CurrentEngine)
        .field("Engines", &Car::Engines)
        .field("EnginePowers", &Car::EnginePowers)
        .field("EnginePrices", &Car::EnginePrices)
        .field("EngineSounds", &Car::EngineSounds)
        .field("EngineCurves", &Car::EngineCurves)
        .field("Visual_Damage", &Car::Visual_Damage)
        .field("body_mesh", &Car::body_mesh)
        .field("mesh_scale", &Car::mesh_scale)
        .field("mesh_offset", &Car::mesh_offset)
        .field("smoke", &Car::smoke)
        .field("crash_fx", &Car::crash_fx)
        .field("Brakes", &Car::Brakes)
        .field("InteriorWheel", &Car::InteriorWheel)
        .field("driver_hands", &Car::driver_hands)
        .field("delta_steer", &Car::delta_steer)
        .field("temp_ang", &Car::temp_ang)
        .field("ang", &Car::ang)
        .field("spd", &Car::spd)
        .field("dash_rpm", &Car::dash_rpm)
        .field("Cam", &Car::Cam)
        .field("CamTargetPos", &Car::CamTargetPos)
        .field("RPM_dash", &Car::RPM_dash)
        .field("Speed_dash", &Car::Speed_dash)
        .field("speed_factor", &Car::speed_factor)
        .field("rpm_factor", &Car::rpm_factor)
        .field("score_manager", &Car::score_manager)
        .property("enginePitch", &Car::enginePitch)
        .method("BOV", &Car::BOV)
        .method("ShotBackFire", &Car::ShotBackFire)
        .method("PC_Control", &Car::PC_Control)
        .method("Mobile_Control", &Car::Mobile_Control)
        .method("SetBodyColor", &Car::SetBodyColor)
        .method("SetRimsColor", &Car::SetRimsColor)
        .method("SetRim", &Car::SetRim)
        .method("SetGearBox", &Car::SetGearBox)
        .method("SetDrop", &Car::SetDrop)
        .method("SetCamber", &Car::SetCamber)
        .method("SetRadius", &Car::SetRadius)
        .method("SetFrontBumper", &Car::SetFrontBumper)
        .method("SetRearBumper", &Car::SetRearBumper)
        .method("SetSideSkirts", &Car::SetSideSkirts)
        .method("SetWing", &Car::SetWing)
        .method("SetExhaust", &Car::SetExhaust)
        .method("SetEngine", &Car::SetEngine)
        .method("SetDecal", &Car::SetDecal)
        .remoteMethod("SendData", &Car::SendData, engine::RemoteDelivery::Sequenced)
        .remoteMethod("SendPlayerInfo", &Car::SendPlayerInfo, engine::RemoteDelivery::Reliable)
        .remoteMethod("SendCarInfo", &Car::SendCarInfo, engine::RemoteDelivery::Reliable)
        .method("SetAPart", &Car::SetAPart);
    // The recorded-drive members, such as quality, frame and ToggleRecording, are absent from the
    // chain above; this call gets the same builder for that group.
    reflectRecordedDrive(t);
}

// Engine speed has no field of its own; it is read from the sound, so whatever sets the sound's
// pitch sets the engine speed. A pitch of 0.5 stands for 0.5 × 7000 = 3500 rpm. A car without the
// sound reads as 0 instead of following a null pointer.
float Car::enginePitch() const { return RevEngineSound ? RevEngineSound->pitch() : 0.0f; }

// The order of the tests matters. The parts are checked before isMine is looked at, so a copy is
// held to the same list as a driven car, and neither step starts with a part reported missing.
void Car::fixedUpdate() {
    if (!m_assembled) return;
    // A script or a remote call may have emptied a part since the car was built.
    if (const std::string missing = missingDriveParts(*this); !missing.empty()) {
        engine::log::error("car {} cannot drive: it lacks {}", gameObject().path(), missing);
        // Clearing the flag makes the first test end every later step, so the error is logged once
        // and not on each physics step. Nothing in this method sets the flag again, so putting the
        // part back does not by itself get the car moving.
        m_assembled = false;
        return;
    }
    // A copy of another player's car is moved by replication, not driven here;
    // its wheels still sit on their suspension and turn.
    if (!isMine) {
        // The return after this keeps the driving step away from a copy; both running would set
        // local driving against the received position.
        copyStep();
        return;
    }
    // Neither AI nor Driveble is tested on the way here, so a bot and the garage's display car
    // arrive by the same path as the player's car. Any difference between them has to be made
    // inside the driving step.
    drivingStep();
}

// Frames go on while the time scale is 0 but physics steps do not, so the pause has to be tested
// here and not in fixedUpdate. Bots are left out because the keys are meant for the player's car;
// without that test one key press would act on every bot in the scene as well.
void Car::update(float /*dt*/) {
    // A paused game (the pause menu, photo mode, an advert) keeps its keys for what is on top.
    if (!AI && engine().time().timeScale > 0.0f) keyboardShortcuts();
}

}  // namespace game
