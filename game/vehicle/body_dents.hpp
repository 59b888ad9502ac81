#pragma once
// Denting a car body on impact: the vertices near the contact point are
// pulled towards the mesh origin, more so the harder the hit.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace game {

/// Where the body mesh sits in the world: its origin (the car's position plus
/// its offset turned by the car), the car's rotation and the mesh's scale.
struct MeshPlacement {
    engine::Vec3 origin{0.0f};
    engine::Quat rotation = engine::kIdentity;
    float scale = 1.0f;

    engine::Vec3 toWorld(const engine::Vec3& local) const { return origin + rotation * (local * scale); }
};

/// The dent radius of a hit at `speed` (the car's Speed), m.
float dentRadius(float speed);

/// Dents `positions` (mesh space) round the world point `contact`: every
/// vertex closer than dentRadius(speed) is divided by
/// f × d × (speed / 40 + 1) / 90 + 1, d being its distance and f a random
/// 0.99..1.01 drawn for it. Returns the number of vertices moved.
int dentVertices(std::vector<engine::Vec3>& positions, const MeshPlacement& placement, const engine::Vec3& contact,
                 float speed, engine::Random& random);

}  // namespace game
