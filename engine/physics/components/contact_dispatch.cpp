#include "engine/physics/components/contact_dispatch.hpp"

#include <exception>

#include "engine/core/behaviour.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/components/collider_component.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics {
namespace {

/// What another collider's side reads as "the object it hit": the body's
/// object for a collider that is part of a body, else the collider's own.
GameObject& objectOf(ColliderComponent& collider) {
    RigidBodyComponent* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

/// Calls `callback` on the live behaviours of `side`'s object and of its
/// body's object, while `stillValid` holds. Behaviours added by a handler
/// wait for the next report.
template <typename Callback, typename Valid>
void deliver(ColliderComponent& side, const char* what, const Valid& stillValid, const Callback& callback) {
    if (!stillValid()) return;
    GameObject* objects[2] = {&side.gameObject(), nullptr};
    if (RigidBodyComponent* body = side.attachedRigidbody(); body && &body->gameObject() != objects[0]) {
        objects[1] = &body->gameObject();
    }
    for (GameObject* object : objects) {
        if (!object) continue;
        if (!stillValid()) return;
        const std::size_t count = object->components().size();
        // A handler may have replaced the scene: validity first, then the object.
        for (std::size_t i = 0; i < count && stillValid() && i < object->components().size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object->components()[i].get());
            if (!behaviour || !behaviour->alive() || !behaviour->isActiveAndEnabled()) continue;
            try {
                callback(*behaviour);
            } catch (const std::exception& e) {
                log::error("{} of {} on {} failed: {}", what, behaviour->type().name, object->path(), e.what());
            }
        }
    }
}

Collision collisionFor(ColliderComponent& other, const ContactReport& report, float sign) {
    Collision collision;
    collision.other = &objectOf(other);
    collision.otherCollider = &other;
    collision.relativeVelocity = sign * report.relativeVelocity;
    collision.contacts.reserve(static_cast<std::size_t>(report.pointCount));
    for (int i = 0; i < report.pointCount; ++i) {
        const physics::ContactPoint& point = report.points[static_cast<std::size_t>(i)];
        collision.contacts.push_back({point.point, sign * point.normal});
    }
    return collision;
}

}  // namespace

void dispatchReports(const PhysicsWorld& world) {
    // The report lists blank a collider that leaves the world, so the
    // pointers are read afresh before every handler.
    for (const ContactReport& report : world.contactStarts()) {
        const auto valid = [&report] { return report.a && report.b; };
        if (!valid()) continue;
        ColliderComponent* a = ColliderComponent::of(report.a);
        ColliderComponent* b = ColliderComponent::of(report.b);
        if (!a || !b) continue;
        // Report: normals from b towards a, velocity of b minus a: as side a sees it.
        const Collision forA = collisionFor(*b, report, 1.0f);
        deliver(*a, "onCollisionEnter", valid, [&forA](Behaviour& h) { h.onCollisionEnter(forA); });
        if (!valid()) continue;
        const Collision forB = collisionFor(*a, report, -1.0f);
        deliver(*b, "onCollisionEnter", valid, [&forB](Behaviour& h) { h.onCollisionEnter(forB); });
    }
    for (const TriggerReport& report : world.triggerEnters()) {
        const auto valid = [&report] { return report.trigger && report.other; };
        if (!valid()) continue;
        ColliderComponent* trigger = ColliderComponent::of(report.trigger);
        ColliderComponent* other = ColliderComponent::of(report.other);
        if (!trigger || !other) continue;
        deliver(*trigger, "onTriggerEnter", valid, [other](Behaviour& h) { h.onTriggerEnter(*other); });
        deliver(*other, "onTriggerEnter", valid, [trigger](Behaviour& h) { h.onTriggerEnter(*trigger); });
    }
}

}  // namespace engine::physics
