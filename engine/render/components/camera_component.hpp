#pragma once
// Camera: a view of the scene from its object, looking along the object's
// forward (+Z) with its up (+Y). The RenderSystem draws the main camera:
// the first enabled Camera on an active object tagged "MainCamera", or else
// the first enabled Camera on an active object (scene order: the active
// scene depth-first, then the objects kept across loads).
//
// Post effects belong to the camera: tone mapping and a full-screen overlay
// colour (fades, flashes). ToneMapping and ScreenOverlay components on the
// same object (post_effects.hpp) override them while they are live.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/camera.hpp"

namespace engine {
class Engine;
class Transform;
}

namespace engine::render {

class CameraComponent final : public Reflected<CameraComponent, Component> {
public:
    static constexpr const char* kTypeName = "Camera";
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static void reflect(TypeBuilder<CameraComponent>& t);

    bool enabled = true;
    float fieldOfView = 60.0f;   ///< vertical, degrees (clamped to 1..179 when drawn)
    float nearClipPlane = 0.3f;  ///< metres, > 0
    float farClipPlane = 1000.0f;  ///< metres, beyond nearClipPlane
    CameraBackground background = CameraBackground::Sky;
    Color backgroundColor{0.1f, 0.1f, 0.1f, 1.0f};  ///< sRGB, for SolidColor
    ToneMapper toneMapper = ToneMapper::Aces;
    float exposure = 1.0f;  ///< linear multiplier before the tone curve, ≥ 0
    /// sRGB; alpha 0..1 is the overlay's strength (0 = off).
    Color overlayColor{0.0f, 0.0f, 0.0f, 0.0f};
    OverlayBlend overlayBlend = OverlayBlend::Alpha;

    /// The renderer's camera at the object's current world pose, with the
    /// fields above made safe to draw (clip planes ordered, angle in range).
    Camera camera() const;
};

/// Picks the main camera from candidates offered in any order, by the
/// engine's scene order.
class MainCameraChoice {
public:
    explicit MainCameraChoice(Engine& engine) : m_engine(&engine) {}
    /// Considers a camera on an active object.
    void offer(CameraComponent& camera);
    CameraComponent* result() const { return m_tagged ? m_tagged : m_first; }

private:
    Engine* m_engine;
    CameraComponent* m_tagged = nullptr;
    CameraComponent* m_first = nullptr;
};

/// The engine's main camera now, or null.
CameraComponent* findMainCamera(Engine& engine);

/// Turns `object` so that its forward axis points at the main camera (labels, name tags).
void faceMainCamera(Engine& engine, Transform& object);

}  // namespace engine::render
