#pragma once
// A perspective camera in the engine's left-handed frame: it looks along its
// own +Z with +Y up and +X to the right of the picture. Post effects (tone
// mapping, screen overlay) belong to the camera.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

enum class ToneMapper {
    None,      ///< clamp to 0..1
    Reinhard,  ///< soft roll-off, keeps colours saturated
    Aces,      ///< filmic curve: deeper contrast, highlights fade to white
};

struct ToneMapping {
    ToneMapper mapper = ToneMapper::Aces;
    float exposure = 1.0f;  ///< linear multiplier before the curve
};

enum class OverlayBlend {
    Alpha,     ///< mix towards the colour by its alpha (fades, flashes)
    Additive,  ///< add colour × alpha
    Multiply,  ///< multiply by the colour, weighted by alpha
    Screen,    ///< brighten: 1 - (1 - a)(1 - b), weighted by alpha
};

/// A full-screen colour laid over the finished, tone-mapped frame.
struct ScreenOverlay {
    glm::vec4 color{0.0f};  ///< sRGB; alpha 0..1 is the strength (0 = off)
    OverlayBlend blend = OverlayBlend::Alpha;
};

enum class CameraBackground { Sky, SolidColour };

struct Camera {
    glm::vec3 position{0.0f};               ///< metres, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< maps camera axes to world axes
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.3f;      ///< metres
    float farClip = 1000.0f;    ///< metres
    /// Width / height; 0 follows the frame's shape.
    float aspect = 0.0f;
    CameraBackground background = CameraBackground::Sky;
    glm::vec3 backgroundColour{0.1f};  ///< sRGB, for SolidColour
    ToneMapping toneMapping;
    ScreenOverlay overlay;

    /// A camera at `eye` looking at `target`.
    static Camera lookingAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

    glm::vec3 forward() const;
    /// Takes position and rotation from a transform's world matrix (scale is
    /// dropped).
    void setWorldMatrix(const glm::mat4& world);
    glm::mat4 worldMatrix() const;
    glm::mat4 viewMatrix() const;
    /// Depth maps near..far to -1..1 (OpenGL clip space).
    glm::mat4 projectionMatrix(float frameAspect) const;
    float effectiveAspect(float frameAspect) const { return aspect > 0.0f ? aspect : frameAspect; }
};

}  // namespace engine::render
