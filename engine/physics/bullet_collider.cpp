// Collider on Bullet: a child of its body's compound shape, or a collision
// object of its own for static geometry and for triggers.

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/bullet_internal.hpp"

namespace engine::physics {

namespace {

// Runs before a caller changes any collider state, so a refused shape leaves an existing collider
// as it was.
void requireUsable(const ColliderShape& shape) {
    if (std::string problem = shapeProblem(shape); !problem.empty()) throw std::invalid_argument(problem);
}

void requireMovable(const ColliderShape& shape) {
    if (std::holds_alternative<MeshShape>(shape)) {
        throw std::invalid_argument("a triangle mesh collider can only be static, not part of a rigid body");
    }
}

// A height of 2 with a radius of 0.5 leaves 2 - 2 * 0.5 = 1 between the centres.
std::unique_ptr<btCollisionShape> capsule(const CapsuleShape& c) {
    // Bullet's capsule height is the length between the two cap centres.
    const float between = c.height - 2.0f * c.radius;
    switch (c.axis) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(c.radius, between);
        case Axis::Y: return std::make_unique<btCapsuleShape>(c.radius, between);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(c.radius, between);
    }
    return std::make_unique<btCapsuleShape>(c.radius, between);
}

}  // namespace

// Call only while outside the simulation: replacing `bulletShape` destroys the shape that the
// compound or the collision object points at.
void Collider::Impl::buildShape() {
    meshData.reset();
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        bulletShape = std::make_unique<btBoxShape>(toBullet(box->halfExtents));
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        bulletShape = std::make_unique<btSphereShape>(sphere->radius);
    } else if (const auto* c = std::get_if<CapsuleShape>(&shape)) {
        bulletShape = capsule(*c);
    } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
        // Bullet reads the shared mesh's arrays in place.
        const TriangleMesh& data = *mesh->mesh;
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(data.triangleCount());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data.indices().data());
        // Three 32-bit indices make one triangle, so the next one starts 12 bytes on.
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(data.vertices().size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(data.vertices().data());
        part.m_vertexStride = sizeof(glm::vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        meshData = std::make_unique<btTriangleIndexVertexArray>();
        meshData->addIndexedMesh(part, PHY_INTEGER);
        // The shape keeps a bare pointer to the vertex array, which is why `meshData` is a member
        // that lives alongside it.
        bulletShape = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
    }
    // Leads from a Bullet shape back to its collider; inside a compound there is no collision
    // object per collider to carry that pointer.
    bulletShape->setUserPointer(owner);
}

btTransform Collider::Impl::worldTransform() const {
    return toBullet(body ? body->pose() * pose : pose);
}

// Solid colliders on a body go into its compound; static ones and triggers get their own object.
// Returns quietly when disabled, orphaned or already in, so setters can run leave, change, join
// without checking.
void Collider::Impl::join() {
    if (!enabled || orphaned || placement != Placement::Outside) return;
    if (body && !trigger) {
        RigidBody::Impl& b = *ImplAccess::of(*body);
        // The identity is a placeholder until the rebuild below.
        b.compound.addChildShape(btTransform::getIdentity(), bulletShape.get());
        placement = Placement::Compound;
        b.rebuild();  // places the child around the centre of mass
        noteGround();
        return;
    }
    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(bulletShape.get());
    object->setUserIndex(static_cast<int>(ObjectKind::Collider));
    object->setUserPointer(owner);
    object->setWorldTransform(worldTransform());
    int group = kStaticGroup;
    if (body) {
        // A trigger riding on a body: moved to it before each step.
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both sides are inactive, so a trigger that fell asleep would
        // miss sleeping bodies.
        object->forceActivationState(DISABLE_DEACTIVATION);
        // The trigger usually overlaps the body it rides on, and that pair must not count as an
        // entry.
        object->setIgnoreCollisionCheck(ImplAccess::of(*body)->body.get(), true);
        physics.movingTriggers.push_back(owner);
        group = kMovingTriggerGroup;
    } else {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        // As Bullet does for static bodies: never simulated, bounds kept.
        object->forceActivationState(ISLAND_SLEEPING);
        group = trigger ? kStaticTriggerGroup : kStaticGroup;
    }
    // Comes after the transform and shape are set, because Bullet computes the broadphase bounds
    // from them on adding.
    physics.world.addCollisionObject(object.get(), group, filterMask(group));
    placement = Placement::OwnObject;
    noteGround();
}

// Does nothing for a collider outside the simulation, so callers need not check the placement
// first.
void Collider::Impl::noteGround() const {
    if (trigger) return;  // wheels do not stand on triggers
    if (placement == Placement::Compound) {
        physics.noteGroundChange(*ImplAccess::of(*body)->body);
    } else if (placement == Placement::OwnObject) {
        physics.noteGroundChange(*object);
    }
}

// The ground is noted first, while the collider still has a place in the world. Forgetting the
// collider at the end drops its touching pairs, so one that rejoins in the same place reports its
// contacts as new.
void Collider::Impl::leave() {
    noteGround();
    if (placement == Placement::Compound) {
        RigidBody::Impl& b = *ImplAccess::of(*body);
        b.compound.removeChildShape(bulletShape.get());
        // Updated before the rebuild, which works from the colliders still in the compound.
        placement = Placement::Outside;
        b.rebuild();
    } else if (placement == Placement::OwnObject) {
        physics.world.removeCollisionObject(object.get());
        object.reset();
        std::erase(physics.movingTriggers, owner);
        placement = Placement::Outside;
    }
    physics.forget(owner);
}

void Collider::Impl::followBody() { object->setWorldTransform(worldTransform()); }

Collider::Collider(PhysicsWorld& world, ColliderShape shape, const Pose& worldPose)
    : m_impl(std::make_unique<Impl>(world)) {
    requireUsable(shape);
    Impl& m = *m_impl;
    // Owner, shape and pose must be in place before the next two calls: building stores the owner
    // in the Bullet shape, and joining reads the pose.
    m.owner = this;
    m.shape = std::move(shape);
    m.pose = worldPose;
    m.buildShape();
    m.join();
}

Collider::Collider(RigidBody& body, ColliderShape shape, const Pose& localPose)
    : m_impl(std::make_unique<Impl>(body.world())) {
    // Both checks come before the body's list is touched, so a throw leaves the body unchanged.
    requireUsable(shape);
    requireMovable(shape);
    Impl& m = *m_impl;
    m.owner = this;
    m.body = &body;
    m.shape = std::move(shape);
    m.pose = localPose;
    m.buildShape();
    ImplAccess::of(body)->colliders.push_back(this);
    m.join();
}

Collider::~Collider() {
    Impl& m = *m_impl;
    // Leaves while the body link is still set, since a compound child is removed through it.
    m.leave();
    if (m.body) std::erase(ImplAccess::of(*m.body)->colliders, this);
}

const ColliderShape& Collider::shape() const { return m_impl->shape; }

void Collider::setShape(ColliderShape shape) {
    requireUsable(shape);
    Impl& m = *m_impl;
    // A collider whose body was destroyed is still held to the rule for bodies, although joining
    // will keep it out of the world.
    if (m.body || m.orphaned) requireMovable(shape);
    // Must precede the new shape, as Bullet still holds a pointer to the old one.
    m.leave();
    m.shape = std::move(shape);
    m.buildShape();
    m.join();
}

RigidBody* Collider::body() const { return m_impl->body; }

Pose Collider::pose() const { return m_impl->pose; }

// Moves the collider without leaving, so pairs already in touch are not reported again. The ground
// is noted at both the old and the new place, since wheels may lose one or gain the other. Outside
// the simulation only the pose is stored, for the next join to use.
void Collider::setPose(const Pose& pose) {
    Impl& m = *m_impl;
    m.noteGround();
    m.pose = pose;
    if (m.placement == Impl::Placement::Compound) {
        ImplAccess::of(*m.body)->rebuild();
    } else if (m.placement == Impl::Placement::OwnObject) {
        m.object->setWorldTransform(m.worldTransform());
        // Refreshes the broadphase bounds now, so ray casts made before the next step find the
        // object where it went.
        m.physics.world.updateSingleAabb(m.object.get());
    }
    m.noteGround();
}

Pose Collider::worldPose() const { return m_impl->body ? m_impl->body->pose() * m_impl->pose : m_impl->pose; }

void Collider::setEnabled(bool enabled) {
    Impl& m = *m_impl;
    // Without this return, a call that changes nothing would leave and rejoin, and standing
    // contacts would be reported afresh.
    if (m.enabled == enabled) return;
    m.leave();
    m.enabled = enabled;
    m.join();
}

bool Collider::enabled() const { return m_impl->enabled; }

void Collider::setTrigger(bool trigger) {
    Impl& m = *m_impl;
    if (m.trigger == trigger) return;
    m.leave();
    // Changed between leaving and joining: leaving still sees the old value, so a solid turning
    // into a trigger is noted as lost ground, and joining picks the new placement, such as from
    // compound child to own object.
    m.trigger = trigger;
    m.join();
}

bool Collider::isTrigger() const { return m_impl->trigger; }

void Collider::setLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::invalid_argument(fmt::format("collider layer must be within 0..{}, got {}", kLayerCount - 1, layer));
    }
    // Only stored: the Bullet filter group comes from the trigger flag and the body, so no rejoin
    // is needed.
    m_impl->layer = layer;
}

int Collider::layer() const { return m_impl->layer; }

}  // namespace engine::physics
