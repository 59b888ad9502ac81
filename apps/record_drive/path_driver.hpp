#pragma once
// A driver that follows a line: each step it steers to cancel its heading
// error against the line plus a turn back towards the line that grows with
// the offset and fades with speed, holding the accelerator down. It drives through the same inputs a player uses (the
// accelerator key and the "Horizontal" axis), so a drive recorded behind it
// is a drive a player could have made.

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Input;
class Transform;
}  // namespace engine

namespace tools {

class PathDriver {
public:
    /// `line`: points along the road, in driving order, a few metres apart.
    explicit PathDriver(std::vector<glm::vec3> line);

    /// The steering for a car at `pose` going `speed` m/s, −1 (left) .. 1.
    float steering(const engine::Transform& pose, float speed);
    /// Sets the inputs for this step: accelerator held, steering towards the line.
    void drive(engine::Input& input, const engine::Transform& pose, float speed);
    /// Lets go of the accelerator, keeps to the line and brakes to a standstill.
    void stop(engine::Input& input, const engine::Transform& pose, float speed);

private:
    std::vector<glm::vec3> m_line;
    std::size_t m_nearest = 0;  ///< progress along the line, only ever forward
};

}  // namespace tools
