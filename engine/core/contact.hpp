#pragma once
// What the physics reports to behaviours when colliders start touching.

#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Component;
class GameObject;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider towards this one
};

struct Collision {
    GameObject* other = nullptr;         // the object of the other collider
    Component* otherCollider = nullptr;  // the collider touched
    Vec3 relativeVelocity{0.0f};         // m/s, other minus this at first contact
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
