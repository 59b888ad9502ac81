// RigidBody on a btRigidBody whose shape is a compound of its colliders.
// Bullet places a body at its centre of mass; we keep the origin as the pose
// and shift the compound's children by the centre of mass.

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/bullet_internal.hpp"
#include "engine/physics/mass_properties.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics {

namespace {

void requireMass(float mass) {
    // The negated comparison also catches NaN, which would pass a plain test for mass <= 0.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        throw std::invalid_argument(fmt::format("rigid body mass must be positive, got {}", mass));
    }
}

}  // namespace

// Converts an origin pose into Bullet's transform at the centre of mass; pose() is the inverse.
btTransform RigidBody::Impl::bulletTransform(const Pose& pose) const {
    return btTransform(toBullet(pose.rotation), toBullet(pose.transformPoint(centerOfMass)));
}

// Brings centre of mass, child transforms, inertia and bounds back in step after a change to the
// mass or the colliders. The origin stays where it is, so callers see no jump.
void RigidBody::Impl::rebuild() {
    std::vector<ShapeInBody> shapes;
    for (const Collider* collider : colliders) {
        const Collider::Impl& c = *ImplAccess::of(*collider);
        // Only colliders placed in the compound add to the mass distribution.
        if (c.placement == Collider::Impl::Placement::Compound) shapes.push_back({&c.shape, c.pose});
    }
    // A centre set through setCenterOfMass() wins over the computed one on every later rebuild as
    // well.
    const glm::vec3 newCenter = centerOfMassSet ? requestedCenterOfMass : volumeCentroid(shapes);

    // Keep the origin's pose and the motion of the material while the
    // centre of mass moves.
    const btTransform old = body->getWorldTransform();
    const glm::vec3 oldWorldCenter = toGlm(old.getOrigin());
    // Has to use the old centre, so it comes before the assignment below. With a centre 0.5 above
    // the origin and the unrotated body at y = 2, the origin is at 1.5; a new centre of 0.2 then
    // moves Bullet's position to 1.7.
    const Pose origin{oldWorldCenter - toGlm(old.getRotation()) * centerOfMass, toGlm(old.getRotation())};
    centerOfMass = newCenter;
    const btTransform moved = bulletTransform(origin);
    const glm::vec3 shift = toGlm(moved.getOrigin()) - oldWorldCenter;
    // Bullet stores the velocity of the centre of mass, and on a spinning body the new centre
    // moves differently from the old. A shift of (0, -0.3, 0) at 2 rad/s about z adds 0.6 m/s
    // along x.
    body->setLinearVelocity(body->getLinearVelocity() + body->getAngularVelocity().cross(toBullet(shift)));
    body->setWorldTransform(moved);
    // Without this a kinematic body would take the shift for a movement and derive a velocity from
    // it.
    body->setInterpolationWorldTransform(moved);

    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const auto* collider = static_cast<const Collider*>(compound.getChildShape(i)->getUserPointer());
        const Pose& local = ImplAccess::of(*collider)->pose;
        // The false puts off the compound's bounds, which are then recomputed once after the loop
        // instead of for each child.
        compound.updateChildTransform(i, toBullet(Pose{local.position - centerOfMass, local.rotation}), false);
    }
    compound.recalculateLocalAabb();

    inertia = inertiaAbout(shapes, mass, centerOfMass);
    applyMassProperties();
    // Refreshes the broadphase now, so that a ray cast before the next step finds the new bounds.
    physics.world.updateSingleAabb(body.get());
}

void RigidBody::Impl::applyMassProperties() {
    if (kinematic) {
        // Bullet marks a massless body static; a kinematic one must stay in
        // the moving set so that its velocity is derived from its moves.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // A mass above zero also makes Bullet clear the static flag, but the kinematic flag has to
        // be removed by hand.
        body->setMassProps(mass, toBullet(inertia));
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet stores gravity as a force: it must follow the mass.
        body->setGravity(physics.world.getGravity());
    }
    // setMassProps() changes only the local inertia; the world tensor used for impulses is derived
    // from it here.
    body->updateInertiaTensor();
}

void RigidBody::Impl::updateActivation() {
    if (kinematic || !sleepingAllowed) {
        // Forced, because Bullet's ordinary setter does not leave the DISABLE_DEACTIVATION state
        // again.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
    }
}

// Bullet takes group and mask when the body is added, so changing either means removing the body
// and adding it again, as setKinematic() does.
void RigidBody::Impl::addToWorld() {
    const int group = kinematic ? kKinematicGroup : kDynamicGroup;
    physics.world.addRigidBody(body.get(), group, filterMask(group));
}

void RigidBody::Impl::removeFromWorld() { physics.world.removeRigidBody(body.get()); }

RigidBody::RigidBody(PhysicsWorld& world, float mass, const Pose& pose) : m_impl(std::make_unique<Impl>(world)) {
    // Throws before the body is added to the world, so a refused mass leaves nothing behind there.
    requireMass(mass);
    Impl& m = *m_impl;
    m.mass = mass;
    // There is no motion state, so Bullet's world transform is the only record of the pose. The
    // compound is still empty and the inertia zero until rebuild() fills them in.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &m.compound, btVector3(0, 0, 0));
    m.body = std::make_unique<btRigidBody>(info);
    // One number serves as the limit for both linear speed in m/s and angular speed in rad/s.
    m.body->setSleepingThresholds(kRestSpeed, kRestSpeed);
    m.body->setUserIndex(static_cast<int>(ObjectKind::Body));
    // step() and colliderOf() find their way back through this index and pointer, so the RigidBody
    // must keep its address for life.
    m.body->setUserPointer(this);
    m.body->setWorldTransform(m.bulletTransform(pose));
    m.body->setInterpolationWorldTransform(m.body->getWorldTransform());
    m.addToWorld();
}

RigidBody::~RigidBody() {
    Impl& m = *m_impl;
    // Copies: the callbacks detach themselves from these lists.
    for (Collider* collider : std::vector<Collider*>(m.colliders)) {
        Collider::Impl& c = *ImplAccess::of(*collider);
        // The colliders may outlive the body: each one leaves while its body pointer is still set,
        // and is then marked as an orphan.
        c.leave();
        c.body = nullptr;
        c.orphaned = true;
    }
    for (WheelCollider* wheel : std::vector<WheelCollider*>(m.wheels)) wheel->bodyDestroyed();
    // Comes before the members are destroyed, or the world would hold a pointer to a freed body.
    m.removeFromWorld();
}

float RigidBody::mass() const { return m_impl->mass; }

// The inertia depends on the mass, hence the rebuild. On a kinematic body the value is only
// stored, and takes effect once the body becomes dynamic.
void RigidBody::setMass(float mass) {
    requireMass(mass);
    m_impl->mass = mass;
    m_impl->rebuild();
}

Pose RigidBody::pose() const {
    const btTransform& t = m_impl->body->getWorldTransform();
    const glm::quat rotation = toGlm(t.getRotation());
    // The centre's offset turns with the body. With a centre of (0, 0.5, 0) and a quarter turn
    // about z the offset is (-0.5, 0, 0), so Bullet's position (3, 0, 0) means an origin at (3.5,
    // 0, 0).
    return {toGlm(t.getOrigin()) - rotation * m_impl->centerOfMass, rotation};
}

glm::vec3 RigidBody::position() const { return pose().position; }

glm::quat RigidBody::rotation() const { return toGlm(m_impl->body->getWorldTransform().getRotation()); }

void RigidBody::setPose(const Pose& pose) {
    Impl& m = *m_impl;
    // Normalised because the centre's offset is rotated by this quaternion, and a length other
    // than one would distort it.
    const btTransform t = m.bulletTransform({pose.position, glm::normalize(pose.rotation)});
    m.body->setWorldTransform(t);
    // A kinematic body's velocity comes from the difference between the two.
    if (!m.kinematic) m.body->setInterpolationWorldTransform(t);
    // Lets queries find the body at its new place before the next step.
    m.physics.world.updateSingleAabb(m.body.get());
    m.body->activate();
}

void RigidBody::setPosition(const glm::vec3& position) { setPose({position, rotation()}); }

// Turns the body about its origin, so the centre of mass moves unless the two coincide.
void RigidBody::setRotation(const glm::quat& rotation) { setPose({position(), rotation}); }

glm::vec3 RigidBody::velocity() const { return toGlm(m_impl->body->getLinearVelocity()); }

glm::vec3 RigidBody::angularVelocity() const { return toGlm(m_impl->body->getAngularVelocity()); }

void RigidBody::setVelocity(const glm::vec3& velocity) {
    m_impl->body->setLinearVelocity(toBullet(velocity));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    m_impl->body->activate();
}

void RigidBody::setAngularVelocity(const glm::vec3& angularVelocity) {
    m_impl->body->setAngularVelocity(toBullet(angularVelocity));
    m_impl->body->activate();
}

glm::vec3 RigidBody::pointVelocity(const glm::vec3& worldPoint) const {
    const btRigidBody& b = *m_impl->body;
    // Bullet expects the point relative to the centre of mass, not to the origin, and returns v +
    // ω × r.
    return toGlm(b.getVelocityInLocalPoint(toBullet(worldPoint) - b.getCenterOfMassPosition()));
}

// The mass that an impulse along `direction` meets at this point; the direction must have unit
// length. Through the centre of a 1000 kg body it is 1000, and off centre it is less, because the
// body also turns. A kinematic body has no inverse mass and gives infinity.
float RigidBody::effectiveMass(const glm::vec3& worldPoint, const glm::vec3& direction) const {
    const float resistance = m_impl->body->computeImpulseDenominator(toBullet(worldPoint), toBullet(direction));
    return resistance > 0.0f ? 1.0f / resistance : std::numeric_limits<float>::infinity();
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    Impl& m = *m_impl;
    if (m.kinematic) return;
    btRigidBody& b = *m.body;
    b.activate();
    // Force and Acceleration add up until the next step and act over its duration; Impulse and
    // VelocityChange alter the velocity at once. For 1000 kg, an acceleration of 2 becomes a force
    // of 2000.
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(toBullet(force)); break;
        case ForceMode::Acceleration: b.applyCentralForce(toBullet(force * m.mass)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(toBullet(force)); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + toBullet(force)); break;
    }
}

void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    Impl& m = *m_impl;
    if (m.kinematic) return;
    btRigidBody& b = *m.body;
    b.activate();
    const btVector3 arm = toBullet(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b.applyForce(toBullet(force), arm); break;
        case ForceMode::Acceleration: b.applyForce(toBullet(force * m.mass), arm); break;
        case ForceMode::Impulse: b.applyImpulse(toBullet(force), arm); break;
        // Goes through an impulse, unlike in addForce(), so that the body turns as well: the
        // centre of mass gains exactly `force` as velocity, and the arm adds the spin.
        case ForceMode::VelocityChange: b.applyImpulse(toBullet(force * m.mass), arm); break;
    }
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    Impl& m = *m_impl;
    if (m.kinematic) return;
    btRigidBody& b = *m.body;
    b.activate();
    switch (mode) {
        case ForceMode::Force: b.applyTorque(toBullet(torque)); break;
        case ForceMode::Acceleration: {
            // World inertia R·I·Rᵀ applied to the angular acceleration.
            const glm::quat r = rotation();
            // Inertia is kept per body axis, so the acceleration is turned into those axes, scaled
            // and turned back. With inertia (400, 1500, 1300) and a quarter turn about y, 1 rad/s²
            // about world x lies on the body's z axis and needs a torque of 1300.
            b.applyTorque(toBullet(r * (m.inertia * (glm::inverse(r) * torque))));
            break;
        }
        case ForceMode::Impulse: b.applyTorqueImpulse(toBullet(torque)); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + toBullet(torque)); break;
    }
}

glm::vec3 RigidBody::centerOfMass() const { return m_impl->centerOfMass; }

void RigidBody::setCenterOfMass(const glm::vec3& localPoint) {
    // Stays set, so colliders added later no longer move the centre of mass.
    m_impl->centerOfMassSet = true;
    m_impl->requestedCenterOfMass = localPoint;
    m_impl->rebuild();
}

glm::vec3 RigidBody::worldCenterOfMass() const { return toGlm(m_impl->body->getCenterOfMassPosition()); }

glm::vec3 RigidBody::inertiaTensor() const { return m_impl->inertia; }

void RigidBody::setKinematic(bool kinematic) {
    Impl& m = *m_impl;
    // Setting the same state again must not reach the code below, which stops the body.
    if (m.kinematic == kinematic) return;
    // Removed under the old group and added again at the end under the new one.
    m.removeFromWorld();
    m.kinematic = kinematic;
    m.applyMassProperties();
    m.body->setLinearVelocity(btVector3(0, 0, 0));
    m.body->setAngularVelocity(btVector3(0, 0, 0));
    m.body->clearForces();
    // Leaves no gap between the two transforms, from which a kinematic body would derive a
    // velocity.
    m.body->setInterpolationWorldTransform(m.body->getWorldTransform());
    m.updateActivation();
    m.addToWorld();
}

bool RigidBody::isKinematic() const { return m_impl->kinematic; }

// A body that merely wants to sleep, but whose island is still awake, counts as awake.
bool RigidBody::isSleeping() const { return m_impl->body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::wake() { m_impl->body->activate(); }

void RigidBody::applyWheelForce(const glm::vec3& force, const glm::vec3& worldPoint) {
    Impl& m = *m_impl;
    if (m.kinematic) return;
    // Without Bullet's activate(): that would restart the rest timer every
    // step and a car standing on its wheels could never fall asleep.
    m.body->applyForce(toBullet(force), toBullet(worldPoint) - m.body->getCenterOfMassPosition());
}

void RigidBody::setSleepingAllowed(bool allowed) {
    m_impl->sleepingAllowed = allowed;
    // Takes effect at once: forbidding sleep also wakes a body that is already asleep.
    m_impl->updateActivation();
}

bool RigidBody::sleepingAllowed() const { return m_impl->sleepingAllowed; }

// Bullet clamps both values to 0..1, so the getters may return something other than what was
// passed.
void RigidBody::setDamping(float linear, float angular) { m_impl->body->setDamping(linear, angular); }

float RigidBody::linearDamping() const { return m_impl->body->getLinearDamping(); }

float RigidBody::angularDamping() const { return m_impl->body->getAngularDamping(); }

PhysicsWorld& RigidBody::world() const { return m_impl->world; }

void RigidBody::addWheel(WheelCollider* wheel) {
    m_impl->wheels.push_back(wheel);
    m_impl->updateActivation();
    // A new wheel changes what holds the body up, so a resting body has to be simulated again.
    m_impl->body->activate();
}

void RigidBody::removeWheel(WheelCollider* wheel) {
    std::erase(m_impl->wheels, wheel);
    m_impl->updateActivation();
}

}  // namespace engine::physics
