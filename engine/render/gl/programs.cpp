/*
 * Converts the scene's light, sky, ambient and fog settings into linear shader values, and ties
 * each shader program to its uniform locations. frameLighting() cleans the settings once, and
 * SkyFogUniforms passes the part that several programs share to whichever one it was built from.
 * Locations are looked up at construction, so setting a uniform later needs no name lookup. The
 * setters act on the program in use, so that program must be made current before they are called.
 */
#include "engine/render/gl/programs.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/colour.hpp"

namespace engine::render::gl {

FrameLighting frameLighting(const DirectionalLight& sun, const Environment& environment) {
    FrameLighting result;
    result.skyZenith = srgbToLinear(environment.sky.zenithColour);
    result.skyHorizon = srgbToLinear(environment.sky.horizonColour);
    result.skyGround = srgbToLinear(environment.sky.groundColour);
    const float length = glm::length(sun.direction);
    // Flipped because the setting points along the light's travel while shading needs the way back
    // to the sun. A direction of almost no length cannot be normalised, so the sun is then put
    // straight overhead.
    result.towardsSun = length > 1e-6f ? -sun.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    result.sunColour = srgbToLinear(sun.colour) * std::max(sun.intensity, 0.0f);
    result.sunGlow = std::clamp(environment.sky.sunGlow, 0.0f, 1.0f);
    // The size is an angle in degrees, compared by cosine: 60 would give 0.5, and smaller discs
    // come closer to 1. A size of zero or less yields 2, which no cosine can reach.
    result.sunDiscCos = environment.sky.sunDiscSize > 0.0f ? std::cos(glm::radians(environment.sky.sunDiscSize)) : 2.0f;
    const float ambient = std::max(environment.ambient.intensity, 0.0f);
    result.ambientSky = srgbToLinear(environment.ambient.skyColour) * ambient;
    result.ambientGround = srgbToLinear(environment.ambient.groundColour) * ambient;
    // Disabled fog is expressed as zero density, so no separate switch is needed.
    result.fogDensity = environment.fog.enabled ? std::max(environment.fog.density, 0.0f) : 0.0f;
    // Alpha is a flag, not an opacity: 0 when the fog should match the horizon, 1 when it uses its
    // own colour.
    result.fogColour = glm::vec4(srgbToLinear(environment.fog.colour), environment.fog.matchHorizon ? 0.0f : 1.0f);
    return result;
}

// The program must already be linked, since locations exist only after that. A uniform it lacks
// gives -1, which lets programs using only some of these share the struct.
SkyFogUniforms::SkyFogUniforms(const Program& p)
    : zenith(p.location("u_skyZenith")), horizon(p.location("u_skyHorizon")), ground(p.location("u_skyGround")),
      sunDirection(p.location("u_sunDirection")), sunColour(p.location("u_sunColour")),
      sunGlow(p.location("u_sunGlow")), fogDensity(p.location("u_fogDensity")), fogColour(p.location("u_fogColour")) {}

void SkyFogUniforms::set(const FrameLighting& l) const {
    setUniform(zenith, l.skyZenith);
    setUniform(horizon, l.skyHorizon);
    setUniform(ground, l.skyGround);
    setUniform(sunDirection, l.towardsSun);
    setUniform(sunColour, l.sunColour);
    setUniform(sunGlow, l.sunGlow);
    setUniform(fogDensity, l.fogDensity);
    setUniform(fogColour, l.fogColour);
}

// The locations are read from the program member, which must therefore stay declared ahead of them
// in the class: members are initialised in declaration order, whatever the order here.
LitProgram::LitProgram(ShaderDialect dialect)
    : program(litShader(), dialect), skyFog(program),
      viewProjection(program.location("u_viewProjection")), uvScaleOffset(program.location("u_uvScaleOffset")),
      cameraPosition(program.location("u_cameraPosition")), ambientSky(program.location("u_ambientSky")),
      ambientGround(program.location("u_ambientGround")), colour(program.location("u_colour")),
      mainTexture(program.location("u_mainTexture")), emissionMap(program.location("u_emissionMap")),
      metallic(program.location("u_metallic")),
      smoothness(program.location("u_smoothness")), glossColour(program.location("u_glossColour")),
      emission(program.location("u_emission")), tint(program.location("u_tint")), lit(program.location("u_lit")),
      receiveShadows(program.location("u_receiveShadows")), additive(program.location("u_additive")),
      multiply(program.location("u_multiply")), shadowMap(program.location("u_shadowMap")), shadowMatrix(program.location("u_shadowMatrix")),
      shadowParams(program.location("u_shadowParams")), pointCount(program.location("u_pointCount")),
      pointPositionRange(program.location("u_pointPositionRange")), pointColour(program.location("u_pointColour")) {}

// Uploads at most kMaxPointLights lights, chosen with respect to the camera position. The first
// count entries of the selection must be non-null, as they are dereferenced unchecked.
void LitProgram::setPointLights(const std::vector<PointLight>& lights, const glm::vec3& camera) const {
    std::array<const PointLight*, kMaxPointLights> chosen{};
    const int count = nearestPointLights(lights, camera, chosen);
    // Zero-filled so that the unused slots hold defined values, because the whole arrays are
    // uploaded whatever the count is.
    std::array<glm::vec4, kMaxPointLights> positionRange{};
    std::array<glm::vec3, kMaxPointLights> colour{};
    for (int i = 0; i < count; ++i) {
        const PointLight& light = *chosen[static_cast<std::size_t>(i)];
        positionRange[static_cast<std::size_t>(i)] = glm::vec4(light.position, light.range);
        colour[static_cast<std::size_t>(i)] = srgbToLinear(light.colour) * light.intensity;
    }
    setUniform(pointCount, count);
    // The address of the first component serves for the whole array, as the vectors lie back to
    // back as plain floats: four per light here, three for the colours.
    glUniform4fv(pointPositionRange, kMaxPointLights, &positionRange[0].x);
    glUniform3fv(pointColour, kMaxPointLights, &colour[0].x);
}

DepthProgram::DepthProgram(ShaderDialect dialect)
    : program(depthShader(), dialect), viewProjection(program.location("u_viewProjection")) {}

// The disc cosine has its own location here because SkyFogUniforms::set() does not send it; it has
// to be set separately from the shared values.
SkyProgram::SkyProgram(ShaderDialect dialect)
    : program(skyShader(), dialect), skyFog(program),
      inverseViewRotationProjection(program.location("u_inverseViewRotationProjection")),
      sunDiscCos(program.location("u_sunDiscCos")) {}

ParticleProgram::ParticleProgram(ShaderDialect dialect)
    : program(particleShader(), dialect), skyFog(program), viewProjection(program.location("u_viewProjection")),
      cameraPosition(program.location("u_cameraPosition")), cameraRight(program.location("u_cameraRight")),
      cameraUp(program.location("u_cameraUp")), ambientSky(program.location("u_ambientSky")),
      ambientGround(program.location("u_ambientGround")), additive(program.location("u_additive")) {}

PostProgram::PostProgram(ShaderDialect dialect)
    : program(postShader(), dialect), scene(program.location("u_scene")), exposure(program.location("u_exposure")),
      toneMapper(program.location("u_toneMapper")), overlay(program.location("u_overlay")),
      overlayBlend(program.location("u_overlayBlend")) {}

}  // namespace engine::render::gl
