/*
 * Holds a scene's sky, ambient light and fog as editable fields and turns them into the
 * Environment the renderer takes. The fields start from the day environment and may then be set to
 * anything; environment() bounds the numbers on each call and leaves the fields as they were. A
 * new setting has to be added to reflect, the constructor and environment() alike.
 */
#include "engine/render/components/render_settings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/components/render_codecs.hpp"

namespace engine::render {
namespace {

// The finite test comes first because std::max(NaN, 0.0f) returns NaN. So -2 gives 0, and NaN or
// infinity gives the fallback.
float nonNegative(float value, float fallback) { return std::isfinite(value) ? std::max(value, 0.0f) : fallback; }

}  // namespace

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
    t.field("skyZenithColor", &RenderSettings::skyZenithColor)
        .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .field("skyGroundColor", &RenderSettings::skyGroundColor)
        .field("sunDiscSize", &RenderSettings::sunDiscSize)
        .field("sunGlow", &RenderSettings::sunGlow)
        .field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .field("ambientIntensity", &RenderSettings::ambientIntensity)
        .field("fog", &RenderSettings::fog)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogMatchesHorizon", &RenderSettings::fogMatchesHorizon)
        .field("fogColor", &RenderSettings::fogColor);
}

// Data that names only some fields keeps the day look for the others.
RenderSettings::RenderSettings() {
    const Environment day = dayEnvironment();
    skyZenithColor = toColor(day.sky.zenithColour);
    skyHorizonColor = toColor(day.sky.horizonColour);
    skyGroundColor = toColor(day.sky.groundColour);
    sunDiscSize = day.sky.sunDiscSize;
    sunGlow = day.sky.sunGlow;
    ambientSkyColor = toColor(day.ambient.skyColour);
    ambientGroundColor = toColor(day.ambient.groundColour);
    ambientIntensity = day.ambient.intensity;
    fog = day.fog.enabled;
    fogDensity = day.fog.density;
    fogMatchesHorizon = day.fog.matchHorizon;
    fogColor = toColor(day.fog.colour);
}

Environment RenderSettings::environment() const {
    Environment e;
    e.sky.zenithColour = toVec3(skyZenithColor);
    e.sky.horizonColour = toVec3(skyHorizonColor);
    e.sky.groundColour = toVec3(skyGroundColor);
    e.sky.sunDiscSize = nonNegative(sunDiscSize, 0.0f);
    // A glow of 1.5 becomes 1, but an infinite one becomes 0, as nonNegative replaces it before
    // the clamp.
    e.sky.sunGlow = std::clamp(nonNegative(sunGlow, 0.0f), 0.0f, 1.0f);
    e.ambient.skyColour = toVec3(ambientSkyColor);
    e.ambient.groundColour = toVec3(ambientGroundColor);
    e.ambient.intensity = nonNegative(ambientIntensity, 0.0f);
    e.fog.enabled = fog;
    e.fog.density = nonNegative(fogDensity, 0.0f);
    e.fog.matchHorizon = fogMatchesHorizon;
    // Alpha is dropped here, as for the other colours, and no colour is clamped.
    e.fog.colour = toVec3(fogColor);
    return e;
}

}  // namespace engine::render
