/*
 * Pans, turns and zooms a camera rig from touches and the mouse, in unscaled time so that a pause
 * does not stop it. Touch is handled first, then the mouse, and both may act in one frame. Panning
 * and turning move this object, while zoomBy changes the main camera's field of view. The previous
 * finger offset and pointer position carry over between frames to give the differences.
 */
#include "game/props/free_camera_control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "game/props/main_camera.hpp"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kWheelZoom = -10.0f;  // degrees of view per unit of "Mouse ScrollWheel", times zoomSpeed

}  // namespace

void FreeCameraControl::reflect(engine::TypeBuilder<FreeCameraControl>& t) {
    t.field("panSpeed", &FreeCameraControl::panSpeed)
        .field("rotationSpeed", &FreeCameraControl::rotationSpeed)
        .field("zoomSpeed", &FreeCameraControl::zoomSpeed)
        .field("minZoom", &FreeCameraControl::minZoom)
        .field("maxZoom", &FreeCameraControl::maxZoom)
        .field("previousTouchDelta", &FreeCameraControl::previousTouchDelta)
        .field("previousMousePosition", &FreeCameraControl::previousMousePosition);
}

// The arc cosine gives the size and the sign of the cross product the direction: (1, 0) to (0, 1)
// is +90 degrees, the reverse −90.
float FreeCameraControl::signedAngle(engine::Vec2 from, engine::Vec2 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float angle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
    return from.x * to.y - from.y * to.x >= 0.0f ? angle : -angle;
}

void FreeCameraControl::zoomBy(float degrees) {
    if (auto* camera = mainCamera(engine())) {
        camera->fieldOfView = std::clamp(camera->fieldOfView + degrees, minZoom, maxZoom);
    }
}

void FreeCameraControl::update(float) {
    const float dt = engine().time().unscaledDeltaTime;
    const engine::Input& input = engine().input();
    engine::Transform& rig = gameObject().transform();
    const auto& touches = input.touches();
    if (touches.size() == 1 && touches[0].phase == engine::TouchPhase::Moved) {
        const engine::Vec2 moved = touches[0].deltaPosition;
        rig.translate({-moved.x * panSpeed * dt, -moved.y * panSpeed * dt, 0.0f});
    } else if (touches.size() == 2) {
        const engine::Touch& a = touches[0];
        const engine::Touch& b = touches[1];
        // Position minus delta is where each finger was before. A spread growing from 200 to 260
        // gives −60, which narrows the view and so zooms in.
        const float previousSpread = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float spread = glm::length(a.position - b.position);
        zoomBy((previousSpread - spread) * zoomSpeed * dt);
        const engine::Vec2 current = a.position - b.position;
        rig.rotate(engine::kUp, signedAngle(previousTouchDelta, current) * rotationSpeed);
        previousTouchDelta = current;
    }
    const engine::Vec3 pointer{input.mousePosition(), 0.0f};
    // Previous minus current moves the rig against the drag.
    if (input.getMouseButton(0)) rig.translate((previousMousePosition - pointer) * panSpeed * dt);
    if (input.getMouseButton(1)) rig.rotate(engine::kUp, input.getAxis("Mouse X") * rotationSpeed);
    zoomBy(input.getAxis("Mouse ScrollWheel") * zoomSpeed * kWheelZoom);
    // Stored whether or not a button is down, so a new press does not jump from an old position.
    previousMousePosition = pointer;
}

}  // namespace game
