/*
 * Works out how far a hit reaches and shrinks the coordinates of the mesh vertices within that
 * reach. Distance is measured in world space, but the division is done in mesh space.
 */
#include "game/vehicle/body_dents.hpp"

namespace game {

float dentRadius(float speed) { return speed * 2.0f / 40.0f; }

int dentVertices(std::vector<engine::Vec3>& positions, const MeshPlacement& placement, const engine::Vec3& contact,
                 float speed, engine::Random& random) {
    const float radius = dentRadius(speed);
    const float hardness = speed / 40.0f + 1.0f;
    int moved = 0;
    for (engine::Vec3& vertex : positions) {
        const float d = glm::distance(placement.toWorld(vertex), contact);
        // At speed 0 the radius is 0, so nothing moves and no random number is drawn.
        if (d >= radius) continue;
        const float f = random.range(0.99f, 1.01f);
        // At speed 40 the radius is 2 and hardness 2, so a vertex 1 m away with f = 1 is divided
        // by about 1.022. The pull grows with distance: at d = 0 the vertex stays put, yet is
        // counted.
        vertex /= f * d * hardness / 90.0f + 1.0f;
        ++moved;
    }
    return moved;
}

}  // namespace game
