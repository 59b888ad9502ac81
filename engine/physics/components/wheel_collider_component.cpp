/*
 * Ties a wheel in the scene to a physics wheel on the body of the nearest live Rigidbody at or
 * above it. Settings, friction curves and drive inputs are kept in the component, so they exist
 * before the wheel is made and after it is dropped. Joining builds the physics wheel from them and
 * registers it with the body and the scene; leaving reads the drive and friction values back and
 * undoes this in turn. In between, a changed transform stamp makes the pivot and the scaled
 * settings be worked out again, and getters prefer the live wheel's values.
 */
#include "engine/physics/components/wheel_collider_component.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/components/collider_component.hpp"
#include "engine/physics/components/physics_codecs.hpp"
#include "engine/physics/components/physics_scene.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/components/scene_pose.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine::physics {
namespace {

// Compares exactly, which works because the same settings and scale give the same products every
// time. A field added to WheelSettings must be added here too, or a change to it alone would not
// reach a live wheel.
bool sameSettings(const WheelSettings& a, const WheelSettings& b) {
    return a.radius == b.radius && a.mass == b.mass && a.suspensionDistance == b.suspensionDistance &&
           a.spring == b.spring && a.damper == b.damper && a.targetPosition == b.targetPosition &&
           a.dampingRate == b.dampingRate;
}

// Setters call this before they store anything, so a refused curve leaves both the kept copy and
// the live wheel as they were. The message reads like "forward friction: " followed by the
// problem.
void requireCurve(const FrictionCurve& curve, const char* which) {
    if (std::string problem = curveProblem(curve); !problem.empty()) {
        throw std::invalid_argument(std::string(which) + " friction: " + problem);
    }
}

}  // namespace

void WheelColliderComponent::reflect(TypeBuilder<WheelColliderComponent>& t) {
    using W = WheelColliderComponent;
    // Properties go through the setters, so reflected writes get the same checks as calls from
    // code. The last two have no setter and can only be read.
    t.property("radius", &W::radius, &W::setRadius)
        .property("mass", &W::mass, &W::setMass)
        .property("suspensionDistance", &W::suspensionDistance, &W::setSuspensionDistance)
        .property("spring", &W::spring, &W::setSpring)
        .property("damper", &W::damper, &W::setDamper)
        .property("targetPosition", &W::targetPosition, &W::setTargetPosition)
        .property("wheelDampingRate", &W::wheelDampingRate, &W::setWheelDampingRate)
        .property("forwardFriction", &W::forwardFriction, &W::setForwardFriction)
        .property("sidewaysFriction", &W::sidewaysFriction, &W::setSidewaysFriction)
        .property("motorTorque", &W::motorTorque, &W::setMotorTorque)
        .property("brakeTorque", &W::brakeTorque, &W::setBrakeTorque)
        .property("steerAngle", &W::steerAngle, &W::setSteerAngle)
        .property("rpm", &W::rpm)
        .property("isGrounded", &W::isGrounded);
}

// The body and the scene were handed this object by reference, so it must be taken off both before
// it dies. After an earlier onDisable this does nothing.
WheelColliderComponent::~WheelColliderComponent() { leave(); }

// --- joining and leaving ---------------------------------------------------

void WheelColliderComponent::join() {
    // A set m_scene is the mark of a joined wheel; m_body and m_wheel are set along with it.
    if (m_scene || !isActiveAndEnabled()) return;
    RigidBodyComponent* body = RigidBodyComponent::carrying(gameObject());
    if (!body) {
        report("needs a live Rigidbody on its object or a parent; it does nothing");
        return;
    }
    // Asking for the body can create it, which may run this same join from inside the call. The
    // second look at m_scene then stops a second wheel from being made and attached.
    RigidBody* physicsBody = body->body();
    // A body made just now takes in its live wheels, this one included.
    if (m_scene || !physicsBody) return;

    // Remembering the stamp here spares the next syncPivot from placing the same pivot again.
    m_pivotStamp = transform().poseStamp();
    const ScenePose pivot = poseInBody(transform(), body->transform());
    WheelSettings settings = scaledSettings(pivot.scale);
    if (std::string problem = wheelSettingsProblem(settings); !problem.empty()) {
        // A Y scale of 0, for example, gives radius 0, which breaks the rule that the radius is
        // above 0. The unscaled settings are used because there are no earlier ones to keep,
        // unlike in placePivot.
        report(problem + " after the object's scale; the wheel uses its unscaled settings");
        settings = m_settings;
    } else {
        m_reportedProblem.clear();
    }
    m_wheel = std::make_unique<WheelCollider>(*physicsBody, pivot.pose, settings);
    m_wheel->setForwardFriction(m_forwardFriction);
    m_wheel->setSidewaysFriction(m_sidewaysFriction);
    m_wheel->setMotorTorque(m_motorTorque);
    m_wheel->setBrakeTorque(m_brakeTorque);
    m_wheel->setSteerAngle(m_steerAngle);
    m_body = body;
    m_scene = body->m_scene;
    m_body->attach(*this);
    m_scene->add(*this);
}

void WheelColliderComponent::leave() {
    if (!m_scene) return;
    // What was set on the physics wheel directly is kept for its next life.
    m_forwardFriction = m_wheel->forwardFriction();
    m_sidewaysFriction = m_wheel->sidewaysFriction();
    m_motorTorque = m_wheel->motorTorque();
    m_brakeTorque = m_wheel->brakeTorque();
    m_steerAngle = m_wheel->steerAngle();
    // The wheel was built on the body's RigidBody, so it goes first, while this component is still
    // attached to that body.
    m_wheel.reset();
    m_body->detach(*this);
    m_body = nullptr;
    m_scene->remove(*this);
    // Released last, since remove still needs the scene; the empty pointer also marks the wheel as
    // free to join again.
    m_scene.reset();
}

// Looks up the carrying body afresh, so the wheel can change bodies. Torques, steering and curves
// survive because leave stores them and join hands them to the new wheel.
void WheelColliderComponent::rejoin() {
    leave();
    join();
}

// --- the step ----------------------------------------------------------------

WheelSettings WheelColliderComponent::scaledSettings(const Vec3& scale) const {
    WheelSettings scaled = m_settings;
    // The absolute value keeps a mirrored object usable: radius 0.4 at Y scale -2 becomes 0.8. The
    // target position is a fraction of the travel, so it needs no scaling.
    scaled.radius *= std::abs(scale.y);
    scaled.suspensionDistance *= std::abs(scale.y);
    return scaled;
}

void WheelColliderComponent::syncPivot() {
    const std::uint64_t stamp = transform().poseStamp();
    // The stamp also changes when a parent moves, so a driving car gets past this test; placePivot
    // then compares the pose relative to the body.
    if (stamp == m_pivotStamp) return;
    m_pivotStamp = stamp;
    placePivot();
}

void WheelColliderComponent::placePivot() {
    const ScenePose pivot = poseInBody(transform(), m_body->transform());
    const Pose& current = m_wheel->pivot();
    if (pivot.pose.position != current.position || pivot.pose.rotation != current.rotation) {
        m_wheel->setPivot(pivot.pose);
    }
    const WheelSettings wanted = scaledSettings(pivot.scale);
    if (sameSettings(wanted, m_wheel->settings())) return;
    // By now the new pivot is already in place; a refused scale holds back just the settings.
    if (std::string problem = wheelSettingsProblem(wanted); !problem.empty()) {
        report(problem + " after the object's scale; the wheel keeps its last settings");
        return;
    }
    m_wheel->setSettings(wanted);
    m_reportedProblem.clear();
}

void WheelColliderComponent::report(const std::string& problem) {
    // The same trouble can come up at every step, so a repeat of the last message is not logged.
    // Clearing m_reportedProblem once settings are accepted lets it be logged again later.
    if (problem == m_reportedProblem) return;
    m_reportedProblem = problem;
    log::error("WheelCollider on {}: {}", gameObject().path(), problem);
}

// --- settings ------------------------------------------------------------------

void WheelColliderComponent::changeSettings(const WheelSettings& settings) {
    // Checks the unscaled values and throws before storing, so a failed setter changes nothing.
    // Values that fail only after scaling are logged by placePivot instead.
    if (std::string problem = wheelSettingsProblem(settings); !problem.empty()) throw std::invalid_argument(problem);
    m_settings = settings;
    if (m_wheel) placePivot();
}

// Works on a copy so that the whole record is checked with the new value in it before any of it is
// kept.
void WheelColliderComponent::changeSetting(float WheelSettings::*field, float value) {
    WheelSettings s = m_settings;
    s.*field = value;
    changeSettings(s);
}

void WheelColliderComponent::setRadius(float radius) { changeSetting(&WheelSettings::radius, radius); }

void WheelColliderComponent::setMass(float mass) { changeSetting(&WheelSettings::mass, mass); }

void WheelColliderComponent::setSuspensionDistance(float distance) {
    changeSetting(&WheelSettings::suspensionDistance, distance);
}

void WheelColliderComponent::setSpring(float spring) { changeSetting(&WheelSettings::spring, spring); }

void WheelColliderComponent::setDamper(float damper) { changeSetting(&WheelSettings::damper, damper); }

void WheelColliderComponent::setTargetPosition(float position) {
    changeSetting(&WheelSettings::targetPosition, position);
}

void WheelColliderComponent::setWheelDampingRate(float rate) { changeSetting(&WheelSettings::dampingRate, rate); }

FrictionCurve WheelColliderComponent::forwardFriction() const {
    // Code may write to the physics wheel directly, so while it exists its curve is the current
    // one; the member catches up in leave.
    return m_wheel ? m_wheel->forwardFriction() : m_forwardFriction;
}

void WheelColliderComponent::setForwardFriction(const FrictionCurve& curve) {
    requireCurve(curve, "forward");
    m_forwardFriction = curve;
    if (m_wheel) m_wheel->setForwardFriction(curve);
}

FrictionCurve WheelColliderComponent::sidewaysFriction() const {
    return m_wheel ? m_wheel->sidewaysFriction() : m_sidewaysFriction;
}

void WheelColliderComponent::setSidewaysFriction(const FrictionCurve& curve) {
    requireCurve(curve, "sideways");
    m_sidewaysFriction = curve;
    if (m_wheel) m_wheel->setSidewaysFriction(curve);
}

// --- drive -----------------------------------------------------------------------

float WheelColliderComponent::motorTorque() const { return m_wheel ? m_wheel->motorTorque() : m_motorTorque; }

void WheelColliderComponent::setMotorTorque(float torque) {
    m_motorTorque = torque;
    if (m_wheel) m_wheel->setMotorTorque(torque);
}

float WheelColliderComponent::brakeTorque() const { return m_wheel ? m_wheel->brakeTorque() : m_brakeTorque; }

void WheelColliderComponent::setBrakeTorque(float torque) {
    // Written so that NaN fails the test and is kept as 0, just as -50 is.
    m_brakeTorque = torque > 0.0f ? torque : 0.0f;
    if (m_wheel) m_wheel->setBrakeTorque(torque);
}

float WheelColliderComponent::steerAngle() const { return m_wheel ? m_wheel->steerAngle() : m_steerAngle; }

void WheelColliderComponent::setSteerAngle(float degrees) {
    m_steerAngle = degrees;
    if (m_wheel) m_wheel->setSteerAngle(degrees);
}

// --- state -------------------------------------------------------------------------

float WheelColliderComponent::rpm() const { return m_wheel ? m_wheel->rpm() : 0.0f; }

bool WheelColliderComponent::isGrounded() const { return m_wheel && m_wheel->isGrounded(); }

std::optional<WheelGroundHit> WheelColliderComponent::groundHit() const {
    if (!m_wheel) return std::nullopt;
    const std::optional<WheelHit> hit = m_wheel->groundHit();
    if (!hit) return std::nullopt;
    // Filled by position, so the order must match the fields of WheelGroundHit.
    return WheelGroundHit{ColliderComponent::of(hit->collider), hit->point, hit->normal, hit->force,
                          hit->forwardDir, hit->sidewaysDir, hit->forwardSlip, hit->sidewaysSlip};
}

void WheelColliderComponent::getWorldPose(Vec3& position, Quat& rotation) const {
    if (m_wheel) {
        const Pose pose = m_wheel->worldPose();
        position = pose.position;
        rotation = pose.rotation;
        return;
    }
    const Transform& t = transform();
    // Same scaling as in scaledSettings: a travel of 0.3 at Y scale 2 hangs the wheel 0.6 m below
    // the pivot.
    const float drop = m_settings.suspensionDistance * std::abs(t.lossyScale().y);
    position = t.position() - t.up() * drop;
    // Multiplying on the right turns the wheel about the object's own up axis, so a tilted object
    // keeps its tilt while steering. Without a physics wheel there is no spin to add.
    rotation = t.rotation() * angleAxis(m_steerAngle, kUp);
}

}  // namespace engine::physics
