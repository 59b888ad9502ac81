#include "engine/physics/wheel_collider.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/tyre_force.hpp"

namespace engine::physics {

namespace {

// m/s²: turns a wheel's load into its share of the body's weight.
constexpr float kStandardGravity = 9.81f;
constexpr glm::vec3 kAxle{1.0f, 0.0f, 0.0f};  // wheel's spin axis, to its right
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// An empty text means valid, so a check can report a problem without throwing and the setters can
// still refuse it.
void require(const std::string& problem) {
    if (!problem.empty()) throw std::invalid_argument(problem);
}

bool finiteNonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

// Within a ten-thousandth (of 1 for small values).
bool nearly(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max({1.0f, std::abs(a), std::abs(b)}); }

bool nearly(const FrictionCurve& a, const FrictionCurve& b) {
    return nearly(a.extremumSlip, b.extremumSlip) && nearly(a.extremumValue, b.extremumValue) &&
           nearly(a.asymptoteSlip, b.asymptoteSlip) && nearly(a.asymptoteValue, b.asymptoteValue) &&
           nearly(a.stiffness, b.stiffness);
}

glm::quat steerRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

// rad, kept within 0..2π.
float advanceSpin(float angle, float angularVelocity, float dt) {
    const float turn = 2.0f * glm::pi<float>();
    // fmod keeps the sign of its input, so rolling backwards needs a turn added: 0.1 rad at -10
    // rad/s for 0.02 s gives -0.1, stored as about 6.18.
    const float next = std::fmod(angle + angularVelocity * dt, turn);
    return next < 0.0f ? next + turn : next;
}

}  // namespace

std::string wheelSettingsProblem(const WheelSettings& s) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(s.radius > 0.0f) || !std::isfinite(s.radius)) {
        return fmt::format("wheel radius must be positive, got {}", s.radius);
    }
    if (!(s.mass > 0.0f) || !std::isfinite(s.mass)) {
        return fmt::format("wheel mass must be positive, got {}", s.mass);
    }
    if (!finiteNonNegative(s.suspensionDistance)) {
        return fmt::format("suspension distance must not be negative, got {}", s.suspensionDistance);
    }
    if (!finiteNonNegative(s.spring) || !finiteNonNegative(s.damper)) {
        return fmt::format("suspension spring and damper must not be negative, got {} and {}", s.spring, s.damper);
    }
    if (!(s.targetPosition >= 0.0f && s.targetPosition <= 1.0f)) {
        return fmt::format("suspension target position must be within 0..1, got {}", s.targetPosition);
    }
    if (!finiteNonNegative(s.dampingRate)) {
        return fmt::format("wheel damping rate must not be negative, got {}", s.dampingRate);
    }
    return {};
}

WheelCollider::WheelCollider(RigidBody& body, const Pose& pivot, const WheelSettings& settings)
    : m_body(&body), m_world(&body.world()), m_pivot(pivot), m_settings(settings) {
    // Must come before the registrations: a constructor that throws runs no destructor, and the
    // world and body would keep a pointer to a dead wheel.
    require(wheelSettingsProblem(settings));
    m_world->addWheel(this);
    m_body->addWheel(this);
}

WheelCollider::~WheelCollider() {
    // A null body means bodyDestroyed has already taken the wheel out of the world.
    if (m_body) {
        m_body->removeWheel(this);
        m_world->removeWheel(this);
    }
}

void WheelCollider::bodyDestroyed() {
    // update uses m_body unchecked, so the wheel has to leave the world's list before the pointer
    // is cleared.
    m_world->removeWheel(this);
    m_body = nullptr;
    m_grounded = false;
}

void WheelCollider::setPivot(const Pose& pivot) {
    if (pivot.position == m_pivot.position && pivot.rotation == m_pivot.rotation) return;
    m_pivot = pivot;
    if (m_body) m_body->wake();
}

void WheelCollider::setSettings(const WheelSettings& settings) {
    require(wheelSettingsProblem(settings));
    m_settings = settings;
    m_compression = std::min(m_compression, settings.suspensionDistance);
    if (m_body) m_body->wake();
}

void WheelCollider::setForwardFriction(const FrictionCurve& curve) {
    require(curveProblem(curve));
    m_forwardFriction = curve;
}

void WheelCollider::setSidewaysFriction(const FrictionCurve& curve) {
    require(curveProblem(curve));
    m_sidewaysFriction = curve;
}

void WheelCollider::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (m_body) m_body->wake();
}

WheelCollider::Drive WheelCollider::drive() const {
    return {m_motorTorque, m_brakeTorque, m_steerAngle, m_forwardFriction, m_sidewaysFriction};
}

float WheelCollider::rpm() const { return m_angularVelocity * 60.0f / (2.0f * glm::pi<float>()); }

std::optional<WheelHit> WheelCollider::groundHit() const {
    // m_hit still holds the last contact after the wheel leaves the ground; only m_grounded tells
    // whether it is current.
    if (!m_grounded) return std::nullopt;
    return m_hit;
}

void WheelCollider::keepAwakeWhileTurning() {
    // The body's own rest test sees only the body: a wheel still spinning
    // (in the air, or spun up on the spot) keeps it awake.
    if (std::abs(m_angularVelocity) * m_settings.radius >= kRestSpeed) m_body->wake();
}

Pose WheelCollider::worldPose() const {
    const Pose pivot = m_body ? m_body->pose() * m_pivot : m_pivot;
    const float extension = m_settings.suspensionDistance - m_compression;
    // Spin is applied first, about the wheel's own axle, then steering, then the pivot. With the
    // first two swapped, the steering axis would roll round with the wheel.
    return {pivot.transformPoint(glm::vec3{0.0f, -extension, 0.0f}),
            pivot.rotation * steerRotation(m_steerAngle) * glm::angleAxis(m_spinAngle, kAxle)};
}

void WheelCollider::wakeIfDisturbed() {
    if (!m_enabled || !m_body->isSleeping()) return;
    const Drive now = drive();
    const Drive& last = m_lastDrive;
    if (!nearly(now.motorTorque, last.motorTorque) || !nearly(now.brakeTorque, last.brakeTorque) ||
        !nearly(now.steerAngle, last.steerAngle) || !nearly(now.forward, last.forward) ||
        !nearly(now.sideways, last.sideways)) {
        m_body->wake();
        return;
    }
    // The ground it stands on, if it moves, is among the moving bodies.
    const Pose pivot = m_body->pose() * m_pivot;
    const glm::vec3 end = pivot.transformPoint({0.0f, -(m_settings.suspensionDistance + m_settings.radius), 0.0f});
    if (m_world->groundMayHaveChangedAcross(pivot.position, end, *m_body)) m_body->wake();
}

void WheelCollider::update(float dt) {
    if (!m_enabled) {
        m_grounded = false;
        return;
    }
    if (m_body->isSleeping()) {
        // At rest on the last contact: nothing to cast, nothing to push.
        m_angularVelocity = 0.0f;
        return;
    }
    m_lastDrive = drive();
    const WheelSettings& s = m_settings;
    const Pose pivot = m_body->pose() * m_pivot;
    const glm::vec3 up = pivot.rotation * kUp;
    const WheelSpin spin{m_angularVelocity, s.radius, 0.5f * s.mass * s.radius * s.radius,
                         m_motorTorque,     m_brakeTorque, s.dampingRate};

    // Stage 1: ground contact along the suspension axis.
    const std::optional<RaycastHit> ray = m_world->wheelRaycast(*m_body, pivot.position, -up, s.suspensionDistance + s.radius);
    if (!ray) {
        m_grounded = false;
        m_compression = 0.0f;
        m_angularVelocity = solveTyre(TyreContact{}, spin, dt).angularVelocity;
        m_spinAngle = advanceSpin(m_spinAngle, m_angularVelocity, dt);
        keepAwakeWhileTurning();
        return;
    }
    m_compression = std::clamp(s.suspensionDistance - (ray->distance - s.radius), 0.0f, s.suspensionDistance);

    // Stage 2: contact frame. Rolling direction: perpendicular to the axle in
    // the ground plane; sideways: to the wheel's right in that plane.
    const glm::vec3 axle = pivot.rotation * (steerRotation(m_steerAngle) * kAxle);
    glm::vec3 forward = glm::cross(axle, ray->normal);
    const float forwardLength = glm::length(forward);
    const bool canGrip = forwardLength > 1e-3f;  // false for a wheel lying flat on the ground
    forward = canGrip ? forward / forwardLength : glm::vec3{0.0f};
    const glm::vec3 sideways = glm::cross(ray->normal, forward);

    // Stage 3: suspension load from spring and damper.
    RigidBody* ground = ray->collider->body();
    glm::vec3 contactVelocity = m_body->pointVelocity(ray->point);
    if (ground) contactVelocity -= ground->pointVelocity(ray->point);
    // The strut shortens as the body approaches the ground plane, measured
    // along the strut; sliding along the ground does not compress it, even
    // with the body pitched or rolled.
    const float compressionSpeed = -glm::dot(contactVelocity, ray->normal) / std::max(glm::dot(up, ray->normal), 0.1f);
    const float load = std::max(
        0.0f, s.spring * (m_compression - s.targetPosition * s.suspensionDistance) + s.damper * compressionSpeed);

    // Stage 4: spin and tyre forces. The wheel's share of the body is its
    // share of the body's weight.
    const float share = load / (m_body->mass() * kStandardGravity);
    const auto stopMass = [&](const glm::vec3& direction) {
        return share > 0.0f ? share * m_body->effectiveMass(ray->point, direction) : 0.0f;
    };
    const TyreContact contact{glm::dot(contactVelocity, forward),
                              glm::dot(contactVelocity, sideways),
                              canGrip ? load : 0.0f,
                              stopMass(forward),
                              stopMass(sideways),
                              m_forwardFriction,
                              m_sidewaysFriction};
    const TyreStep tyre = solveTyre(contact, spin, dt);
    m_angularVelocity = tyre.angularVelocity;
    m_spinAngle = advanceSpin(m_spinAngle, m_angularVelocity, dt);
    keepAwakeWhileTurning();

    // Stage 5: forces on the body at the contact point, and back on the ground.
    const glm::vec3 force = up * load + forward * tyre.forwardForce + sideways * tyre.sidewaysForce;
    assert(std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z));
    m_body->applyWheelForce(force, ray->point);
    if (ground) ground->addForceAtPosition(-force, ray->point);

    m_grounded = true;
    m_hit = WheelHit{ray->collider, ray->point, ray->normal,       load,
                     forward,       sideways,   tyre.forwardSlip, tyre.sidewaysSlip};
}

}  // namespace engine::physics
