#pragma once
// The scene's light: one sun with optional shadows, point lights (street
// lamps), a sky gradient, hemispheric ambient light and exponential distance fog.

#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::render {

enum class ShadowMode { None, Hard, Soft };

/// Only a directional light can be the sun; point lights add to it.
enum class LightType { Directional, Point };

/// A light that shines from a point in every direction, fading to nothing
/// at its range. It casts no shadows.
struct PointLight {
    glm::vec3 position{0.0f};  ///< m, world
    glm::vec3 colour{1.0f};    ///< sRGB
    float intensity = 1.0f;    ///< multiplier on colour
    float range = 10.0f;       ///< m
};

/// Point lights a frame draws: the ones nearest the camera.
inline constexpr int kMaxPointLights = 8;

/// The kMaxPointLights of `lights` whose reach comes nearest `camera` (the
/// distance less the range), nearest first; returns how many were chosen.
/// Fixed storage: choosing allocates nothing.
int nearestPointLights(const std::vector<PointLight>& lights, const glm::vec3& camera,
                       std::array<const PointLight*, kMaxPointLights>& chosen);

struct DirectionalLight {
    /// Direction the light travels (from the sun towards the ground), world,
    /// unit length. The default sun stands high on the left (-X) and a little
    /// behind (-Z), so that a camera looking along +Z sees shadows fall to
    /// the right.
    glm::vec3 direction{0.68f, -0.66f, 0.32f};
    glm::vec3 colour{1.0f, 0.95f, 0.86f};  ///< sRGB
    float intensity = 1.4f;                 ///< multiplier on colour
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.9f;  ///< 0 no darkening .. 1 shadowed areas get ambient only
    float shadowDistance = 90.0f;  ///< metres from the camera that shadows cover
};

struct Sky {
    glm::vec3 zenithColour{0.20f, 0.42f, 0.80f};   ///< sRGB, straight up
    glm::vec3 horizonColour{0.86f, 0.86f, 0.82f};  ///< sRGB, lighter and warmer than the zenith
    glm::vec3 groundColour{0.42f, 0.40f, 0.38f};   ///< sRGB, below the horizon
    float sunDiscSize = 1.2f;  ///< angular radius, degrees; 0 hides the disc
    float sunGlow = 0.35f;     ///< strength of the halo around the sun, 0..1
};

struct AmbientLight {
    glm::vec3 skyColour{0.62f, 0.70f, 0.82f};     ///< sRGB, light from above
    glm::vec3 groundColour{0.40f, 0.37f, 0.33f};  ///< sRGB, bounce from below
    float intensity = 0.55f;
};

struct Fog {
    bool enabled = true;
    /// Exponential density per metre: a surface d metres away keeps
    /// exp(-density * d) of its own colour.
    float density = 0.0022f;
    /// Fade into the sky's horizon colour (in the viewing direction, sun glow
    /// included) so that far geometry melts into the sky.
    bool matchHorizon = true;
    glm::vec3 colour{0.8f};  ///< sRGB, used when matchHorizon is false
};

struct Environment {
    Sky sky;
    AmbientLight ambient;
    Fog fog;
};

/// Warm, bright daylight.
Environment dayEnvironment();
/// Blue-black night: dark sky, low blue ambient, denser fog.
Environment nightEnvironment();
/// The sun of dayEnvironment / a dim blue moon for nightEnvironment.
DirectionalLight daySun();
DirectionalLight nightMoon();

}  // namespace engine::render
