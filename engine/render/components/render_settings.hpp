#pragma once
// RenderSettings: the scene's environment (sky gradient, hemispheric
// ambient light, distance fog), as a component on any one object of the
// scene, usually beside the sun. The first active one (scene order) is
// used; a scene without one gets the default day environment
// (lighting.hpp's dayEnvironment, which these fields default to).

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/lighting.hpp"

namespace engine::render {

class RenderSettings final : public Reflected<RenderSettings, Component> {
public:
    static constexpr const char* kTypeName = "RenderSettings";
    static void reflect(TypeBuilder<RenderSettings>& t);

    /// Every field starts at the day environment's value.
    RenderSettings();

    // All colours sRGB; alpha unused.
    Color skyZenithColor;    ///< straight up
    Color skyHorizonColor;   ///< lighter and warmer than the zenith by day
    Color skyGroundColor;    ///< below the horizon
    float sunDiscSize;       ///< angular radius, degrees; 0 hides the disc
    float sunGlow;           ///< halo around the sun, 0..1
    Color ambientSkyColor;     ///< light from above
    Color ambientGroundColor;  ///< bounce from below
    float ambientIntensity;  ///< multiplier, ≥ 0
    bool fog;
    /// Per metre: a surface d metres away keeps exp(-fogDensity × d) of its colour.
    float fogDensity;
    /// Fade into the sky's horizon colour (seamless with the sky) rather than fogColor.
    bool fogMatchesHorizon;
    Color fogColor;

    /// The environment as the renderer takes it (values made safe to draw).
    Environment environment() const;
};

}  // namespace engine::render
