#pragma once
// GL adapter: the renderer's programs with their uniform locations looked up
// once, and the per-frame light values they all share.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/lighting.hpp"

namespace engine::render::gl {

/// The scene's light in linear units, as the shaders take it.
struct FrameLighting {
    glm::vec3 skyZenith{0.0f};
    glm::vec3 skyHorizon{0.0f};
    glm::vec3 skyGround{0.0f};
    glm::vec3 towardsSun{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColour{0.0f};  ///< intensity included
    float sunGlow = 0.0f;
    float sunDiscCos = 1.0f;
    glm::vec3 ambientSky{0.0f};  ///< intensity included
    glm::vec3 ambientGround{0.0f};
    float fogDensity = 0.0f;
    glm::vec4 fogColour{0.0f};  ///< a = 1 fixed colour, 0 horizon
};
FrameLighting frameLighting(const DirectionalLight& sun, const Environment& environment);

/// Uniforms of the shared sky and fog code.
struct SkyFogUniforms {
    GLint zenith, horizon, ground, sunDirection, sunColour, sunGlow, fogDensity, fogColour;
    explicit SkyFogUniforms(const Program& program);
    void set(const FrameLighting& lighting) const;
};

struct LitProgram {
    Program program;
    SkyFogUniforms skyFog;
    GLint viewProjection, uvScaleOffset, cameraPosition, ambientSky, ambientGround;
    GLint colour, mainTexture, emissionMap, metallic, smoothness, glossColour, emission, tint, lit, receiveShadows, additive, multiply;
    GLint shadowMap, shadowMatrix, shadowParams;
    GLint pointCount, pointPositionRange, pointColour;
    explicit LitProgram(ShaderDialect dialect);
    /// The frame's point lights: the kMaxPointLights nearest `camera` (by the
    /// distance to where their reach ends), the others left out.
    void setPointLights(const std::vector<PointLight>& lights, const glm::vec3& camera) const;
};

struct DepthProgram {
    Program program;
    GLint viewProjection;
    explicit DepthProgram(ShaderDialect dialect);
};

struct SkyProgram {
    Program program;
    SkyFogUniforms skyFog;
    GLint inverseViewRotationProjection, sunDiscCos;
    explicit SkyProgram(ShaderDialect dialect);
};

struct ParticleProgram {
    Program program;
    SkyFogUniforms skyFog;
    GLint viewProjection, cameraPosition, cameraRight, cameraUp, ambientSky, ambientGround, additive;
    explicit ParticleProgram(ShaderDialect dialect);
};

struct PostProgram {
    Program program;
    GLint scene, exposure, toneMapper, overlay, overlayBlend;
    explicit PostProgram(ShaderDialect dialect);
};

}  // namespace engine::render::gl
