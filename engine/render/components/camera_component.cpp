/*
 * Turns a camera component's authored fields into the Camera the renderer draws with, and decides
 * which component is the main camera. The conversion takes the object's world pose, repairs
 * unusable numbers and hands the result to the post effects last. For the choice, findMainCamera
 * passes cameras on active objects to MainCameraChoice, which orders them by scene position;
 * faceMainCamera relies on the same search and leaves its object alone when there is no camera.
 */
#include "engine/render/components/camera_component.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_order.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/components/post_effects.hpp"
#include "engine/render/components/render_codecs.hpp"

namespace engine::render {
namespace {

constexpr float kMinNearClip = 0.001f;  // metres: depth precision needs a positive near plane

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void CameraComponent::reflect(TypeBuilder<CameraComponent>& t) {
    t.field("enabled", &CameraComponent::enabled)
        .field("fieldOfView", &CameraComponent::fieldOfView)
        .field("nearClipPlane", &CameraComponent::nearClipPlane)
        .field("farClipPlane", &CameraComponent::farClipPlane)
        .field("background", &CameraComponent::background)
        .field("backgroundColor", &CameraComponent::backgroundColor)
        .field("toneMapper", &CameraComponent::toneMapper)
        .field("exposure", &CameraComponent::exposure)
        .field("overlayColor", &CameraComponent::overlayColor)
        .field("overlayBlend", &CameraComponent::overlayBlend);
}

Camera CameraComponent::camera() const {
    Camera c;
    c.setWorldMatrix(transform().localToWorld());
    c.fieldOfView = std::clamp(finiteOr(fieldOfView, 60.0f), 1.0f, 179.0f);
    c.nearClip = std::max(finiteOr(nearClipPlane, 0.3f), kMinNearClip);
    // Uses the corrected near plane, so the two stay apart: near 0.3 with far 0.1 gives a far
    // plane of 0.6.
    c.farClip = std::max(finiteOr(farClipPlane, 1000.0f), c.nearClip * 2.0f);
    c.background = background;
    c.backgroundColour = toVec3(backgroundColor);
    c.toneMapping.mapper = toneMapper;
    c.toneMapping.exposure = std::max(finiteOr(exposure, 1.0f), 0.0f);
    c.overlay.color = toVec4(overlayColor);
    c.overlay.blend = overlayBlend;
    // Must follow the assignments above, which would otherwise overwrite what the effects set.
    applyPostEffects(gameObject(), c);
    return c;
}

void MainCameraChoice::offer(CameraComponent& camera) {
    if (!camera.enabled) return;
    // An empty slot accepts any camera; after that only one earlier in scene order replaces the
    // holder, so the order of offers does not matter.
    const auto comesFirst = [this, &camera](const CameraComponent* chosen) {
        return !chosen || precedesInSceneOrder(*m_engine, camera.gameObject(), chosen->gameObject());
    };
    if (comesFirst(m_first)) m_first = &camera;
    // Tagged cameras compete in their own slot as well, since result() prefers a tagged camera
    // even when an untagged one comes earlier.
    if (camera.gameObject().tag == CameraComponent::kMainCameraTag && comesFirst(m_tagged)) m_tagged = &camera;
}

CameraComponent* findMainCamera(Engine& engine) {
    MainCameraChoice choice(engine);
    for (Component* component : engine.componentsOfType(CameraComponent::staticType())) {
        if (component->gameObject().activeInHierarchy()) choice.offer(static_cast<CameraComponent&>(*component));
    }
    return choice.result();
}

void faceMainCamera(Engine& engine, Transform& object) {
    const CameraComponent* camera = findMainCamera(engine);
    if (!camera) return;
    const Vec3 eye = camera->gameObject().transform().position();
    // Standing on the camera itself there is no direction to face.
    if (glm::distance(eye, object.position()) > 1e-5f) object.lookAt(eye);
}

}  // namespace engine::render
