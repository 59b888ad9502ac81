#pragma once
// A small lit scene for render tests: a light ground, a white box, a matte
// and a metallic sphere in the default sun, and helpers to find where a
// world point lands in a captured frame.

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_scene.hpp"

namespace engine::render::test {

struct TestScene {
    RenderScene scene;
    Camera camera;
    std::shared_ptr<Material> ground;
    std::shared_ptr<Material> box;
    std::shared_ptr<Material> matte;
    std::shared_ptr<Material> metallic;
    InstanceId boxId;
    InstanceId matteId;
    InstanceId metallicId;
    glm::vec3 boxCentre{-3.0f, 0.75f, 2.0f};
    glm::vec3 matteCentre{0.5f, 1.0f, 2.0f};
    glm::vec3 metallicCentre{3.5f, 1.0f, 2.0f};
    float sphereRadius = 1.0f;
};

TestScene makeTestScene();

/// Pixel (x right, y down) of a world point in a frame of `size`.
glm::ivec2 toPixel(const Camera& camera, const glm::vec3& world, glm::ivec2 size);
/// Mean colour of the (2r+1)² pixels around a point.
glm::vec4 meanAround(const Image& image, glm::ivec2 pixel, int r = 2);
float luminance(const glm::vec4& colour);
/// Brightest luminance within a square of half-size r around a pixel.
float brightestAround(const Image& image, glm::ivec2 pixel, int r);

}  // namespace engine::render::test
