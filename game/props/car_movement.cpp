#include "game/props/car_movement.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "game/props/traffic_junction.hpp"
#include "game/props/waypoint_route.hpp"

namespace game {
namespace {

// A background car's footprint and the player's, half widths and lengths in m.
constexpr engine::Vec2 kTrafficHalf{0.9f, 2.1f};
constexpr engine::Vec2 kPlayerHalf{1.0f, 2.35f};
constexpr float kBraking = 6.0f;       // m/s², even braking to a stop
constexpr float kAcceleration = 3.0f;  // m/s², pulling away again
constexpr float kGap = 1.5f;           // m left between bumpers when it stands
constexpr float kSideClearance = 0.3f; // m beside the path that still counts as in the way
constexpr float kAskAhead = 2.0f;      // m before the last place it could stop that it asks for a junction
constexpr float kLongestStopLine = 8.0f;  // m before a junction's edge that the look-ahead still sees

float stoppingDistance(float speed) { return speed * speed / (2.0f * kBraking); }

/// Half of a footprint with `half` extents, turned to `forward`, measured along `axis`.
float extentAlong(engine::Vec2 half, engine::Vec2 forward, engine::Vec2 axis) {
    const engine::Vec2 right(forward.y, -forward.x);
    return std::abs(glm::dot(forward, axis)) * half.y + std::abs(glm::dot(right, axis)) * half.x;
}

engine::Vec2 groundForward(const engine::Transform& t) {
    const engine::Vec2 f = ground(t.forward());
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : engine::Vec2(0.0f, 1.0f);
}

}  // namespace

void CarMovement::reflect(engine::TypeBuilder<CarMovement>& t) {
    t.field("waypoints", &CarMovement::waypoints)
        .field("moveSpeed", &CarMovement::moveSpeed)
        .field("currentWaypointIndex", &CarMovement::currentWaypointIndex)
        .field("speed", &CarMovement::speed);
}

void CarMovement::start() {
    speed = moveSpeed;
    m_junctions.clear();
    for (engine::Component* c : engine().componentsOfType(TrafficJunction::staticType())) {
        m_junctions.emplace_back(static_cast<TrafficJunction*>(c));
    }
}

void CarMovement::onDisable() {
    for (const Held& held : m_held) {
        if (held.junction) held.junction->release(this);
    }
    if (m_waitingAt) m_waitingAt->release(this);
    m_held.clear();
    m_waitingAt.reset();
}

float CarMovement::roomAhead(const RouteAhead& path) {
    float room = 1e9f;
    const auto consider = [&](const engine::Transform& other, engine::Vec2 half) {
        RouteAhead::Projection p;
        if (!path.project(ground(other.position()), half.y, p)) return;
        const engine::Vec2 forward = groundForward(other);
        const engine::Vec2 side(p.direction.y, -p.direction.x);
        if (p.lateral > kTrafficHalf.x + extentAlong(half, forward, side) + kSideClearance) return;
        room = std::min(room, p.along - extentAlong(half, forward, p.direction) - kTrafficHalf.y - kGap);
    };
    for (engine::Component* c : engine().componentsOfType(CarMovement::staticType())) {
        if (c != this) consider(c->gameObject().transform(), kTrafficHalf);
    }
    for (engine::Component* c : engine().componentsOfType(engine::physics::RigidBodyComponent::staticType())) {
        if (c->gameObject().tag == "Player") consider(c->gameObject().transform(), kPlayerHalf);
    }
    return room;
}

void CarMovement::leaveJunctionsDrivenOut() {
    const engine::Vec2 at = ground(gameObject().transform().position());
    std::erase_if(m_held, [&](Held& held) {
        TrafficJunction* junction = held.junction.get();
        if (!junction) return true;
        const bool overlapping = junction->distanceTo(at) <= kTrafficHalf.y;
        held.entered = held.entered || overlapping;
        if (!held.entered || overlapping) return false;
        junction->release(this);
        return true;
    });
}

float CarMovement::roomAtJunctions(const RouteAhead& path) {
    // The first junction along the path that it does not hold yet.
    const engine::Vec2 at = path.points[0];
    float along = 0.0f;
    for (std::size_t k = 0; k + 1 < path.count; ++k) {
        const engine::Vec2 a = path.points[k], b = path.points[k + 1];
        const float length = glm::distance(a, b);
        TrafficJunction* first = nullptr;
        float firstShare = 2.0f;
        for (const auto& ref : m_junctions) {
            TrafficJunction* junction = ref.get();
            float share = 0.0f;
            if (!junction || !junction->isActiveAndEnabled() || !junction->entry(a, b, share)) continue;
            if (std::any_of(m_held.begin(), m_held.end(), [&](const Held& h) { return h.junction.get() == junction; })) continue;
            if (share < firstShare) first = junction, firstShare = share;
        }
        if (first) {
            if (m_waitingAt && m_waitingAt.get() != first) m_waitingAt->release(this);
            const float toEdge = along + firstShare * length;
            // Once in the queue it keeps its place until it is let in.
            const bool queued = m_waitingAt.get() == first;
            const float waitAt = toEdge - first->stopLine - kTrafficHalf.y;  // its middle, standing at the stop line
            if (!queued && waitAt > stoppingDistance(speed) + kAskAhead) return 1e9f;
            const bool inside = first->distanceTo(at) < kTrafficHalf.y * 0.5f;
            wayAcross(*first, toEdge);
            if (first->request(this, inside, m_way)) {
                m_held.push_back({first, false});
                m_waitingAt.reset();
                return 1e9f;
            }
            m_waitingAt.reset(first);
            return waitAt;
        }
        along += length;
    }
    return 1e9f;
}

void CarMovement::wayAcross(const TrafficJunction& junction, float toEdge) {
    constexpr float kStep = 1.0f;  // m between the points
    const float across = 2.0f * junction.size;  // long enough for any way through, turns included
    const RouteAhead path = routeAhead(waypoints, currentWaypointIndex, gameObject().transform().position(), toEdge + across);
    m_way.clear();
    for (float along = std::max(toEdge, 0.0f); along <= toEdge + across; along += kStep) {
        const engine::Vec2 p = path.pointAt(along);
        if (junction.distanceTo(p) == 0.0f) m_way.push_back(p);
    }
}

void CarMovement::update(float dt) {
    engine::Transform& car = gameObject().transform();
    leaveJunctionsDrivenOut();
    const float lookAhead = stoppingDistance(moveSpeed) + 2.0f * kTrafficHalf.y + kGap + kAskAhead + kLongestStopLine;
    const RouteAhead path = routeAhead(waypoints, currentWaypointIndex, car.position(), lookAhead);
    const float room = std::min(roomAhead(path), roomAtJunctions(path));
    const float allowed = std::sqrt(2.0f * kBraking * std::max(room, 0.0f));
    speed = std::min({speed + kAcceleration * dt, moveSpeed, allowed});
    car.setPosition(followRoute(waypoints, currentWaypointIndex, car.position(), speed * dt));
}

}  // namespace game
