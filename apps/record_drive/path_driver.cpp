#include "apps/record_drive/path_driver.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/input.hpp"
#include "engine/core/transform.hpp"

namespace tools {
namespace {

constexpr float kCrossTrackGain = 0.5f;  // 1/s: how hard an offset from the line is steered out
constexpr float kHeadingGain = 0.5f;      // share of the heading error corrected at once
constexpr float kTopSpeed = 40.0f;        // m/s the driver lifts off at
constexpr float kAnticipation = 0.6f;     // s ahead the driver reads the line's direction
constexpr float kSoftening = 3.0f;       // m/s, keeps the correction finite at a standstill
constexpr float kSteerLock = 40.0f;      // degrees, the cars' full lock at standstill

}  // namespace

PathDriver::PathDriver(std::vector<glm::vec3> line) : m_line(std::move(line)) {}

float PathDriver::steering(const engine::Transform& pose, float speed) {
    const glm::vec3 position = pose.position();
    // Move forward along the line while the next point is closer.
    while (m_nearest + 1 < m_line.size() &&
           glm::distance(m_line[m_nearest + 1], position) < glm::distance(m_line[m_nearest], position)) {
        ++m_nearest;
    }
    // The line's direction a little ahead: the steering and the car answer late.
    std::size_t ahead = m_nearest;
    while (ahead + 1 < m_line.size() && glm::distance(m_line[ahead], m_line[m_nearest]) < speed * kAnticipation) ++ahead;
    ahead = std::max(ahead, std::min(m_nearest + 1, m_line.size() - 1));
    const std::size_t behind = ahead - 1;
    glm::vec3 along = m_line[ahead] - m_line[behind];
    along.y = 0.0f;
    along = glm::normalize(along);
    // Cross-track error (m, positive: the car is right of the line) and
    // heading error (the car's heading against the line's), both in the ground plane.
    const glm::vec3 right{along.z, 0.0f, -along.x};
    const float offset = glm::dot(position - m_line[m_nearest], right);
    const glm::vec3 forward = pose.forward();
    const float heading = std::atan2(forward.x, forward.z) - std::atan2(along.x, along.z);
    const float wrapped = std::atan2(std::sin(heading), std::cos(heading));
    // The wheel angle that turns the car back onto the line, over the lock the
    // car allows at this speed (it shrinks as the car goes faster).
    const float wheel = glm::degrees(-kHeadingGain * wrapped - std::atan(kCrossTrackGain * offset / (speed + kSoftening)));
    const float lock = kSteerLock / (speed * 2.4f / 55.0f + 1.0f);
    return std::clamp(wheel / lock, -1.0f, 1.0f);
}

void PathDriver::drive(engine::Input& input, const engine::Transform& pose, float speed) {
    input.setKey(engine::Key::S, false);
    input.setKey(engine::Key::W, speed < kTopSpeed);
    input.holdAxis("Horizontal", steering(pose, speed));
}

void PathDriver::stop(engine::Input& input, const engine::Transform& pose, float speed) {
    input.setKey(engine::Key::W, false);
    // Coasting down first: braking hard at speed would spin the car. The brake
    // pedal would select reverse at a standstill; the handbrake holds the car there.
    input.setKey(engine::Key::S, speed > 2.0f && speed < 20.0f);
    input.setKey(engine::Key::Space, speed <= 2.0f);
    input.holdAxis("Horizontal", speed > 2.0f ? steering(pose, speed) : 0.0f);
}

}  // namespace tools
