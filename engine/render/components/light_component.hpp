#pragma once
// Light: the scene's sun, a directional light shining along its object's
// forward (+Z). The first enabled Light on an active object (scene order)
// lights the frame; further lights are ignored, with one warning per scene.
// A scene without one has ambient light and the sky only. A light of type
// Point is never the sun: it shines from its object's position out to
// `range`, and the frame draws the kMaxPointLights nearest the camera.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/lighting.hpp"

namespace engine::render {

class LightComponent final : public Reflected<LightComponent, Component> {
public:
    static constexpr const char* kTypeName = "Light";
    static void reflect(TypeBuilder<LightComponent>& t);

    bool enabled = true;
    LightType type = LightType::Directional;
    Color color{1.0f, 0.95f, 0.86f, 1.0f};  ///< sRGB; alpha unused
    float intensity = 1.4f;                 ///< multiplier on color, ≥ 0
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.9f;   ///< 0 no darkening .. 1 shadowed areas get ambient only
    float shadowDistance = 90.0f;  ///< metres from the camera that shadows cover
    float range = 10.0f;           ///< metres a point light reaches, > 0

    /// The sun as the renderer takes it, pointing along the object's forward.
    DirectionalLight sun() const;
    /// A point light at `position` (world) as the renderer takes it.
    PointLight point(const Vec3& position) const;
};

}  // namespace engine::render

