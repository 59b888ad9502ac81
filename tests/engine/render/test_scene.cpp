/*
 * Builds the scene that the render tests share and measures frames drawn from it. makeTestScene
 * places each shape and keeps the materials and ids in TestScene, so that a test can recolour or
 * remove a shape before drawing. To check a frame, a test turns a world point into a pixel with
 * toPixel, using the camera and size of that draw, and then takes the mean or the peak brightness
 * around it.
 */
#include "tests/engine/render/test_scene.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.hpp"

namespace engine::render::test {
namespace {

std::shared_ptr<Material> material(glm::vec4 colour, float metallic, float smoothness) {
    auto m = std::make_shared<Material>();
    m->color = colour;
    m->metallic = metallic;
    m->smoothness = smoothness;
    return m;
}

InstanceId addShape(RenderScene& scene, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m,
                    const glm::vec3& at, bool isStatic, bool castShadows = true) {
    MeshInstance instance;
    instance.mesh = std::move(mesh);
    instance.materials.setAllShared({std::move(m)});
    instance.world = glm::translate(glm::mat4(1.0f), at);
    instance.isStatic = isStatic;
    instance.castShadows = castShadows;
    return scene.add(std::move(instance));
}

}  // namespace

TestScene makeTestScene() {
    TestScene t;
    t.ground = material({0.7f, 0.7f, 0.68f, 1.0f}, 0.0f, 0.15f);
    t.box = material({0.9f, 0.9f, 0.9f, 1.0f}, 0.0f, 0.2f);
    t.matte = material({0.75f, 0.08f, 0.06f, 1.0f}, 0.0f, 0.15f);
    // The same colour as the matte sphere, so only metallic and smoothness tell the two apart.
    t.metallic = material({0.75f, 0.08f, 0.06f, 1.0f}, 0.9f, 0.9f);
    // The ground lies at the origin, large enough to reach towards the horizon, and casts no
    // shadow itself.
    addShape(t.scene, std::make_shared<Mesh>(makePlane({{2000.0f, 2000.0f}, {1, 1}, {1.0f, 1.0f}})), t.ground, {},
             true, false);
    // Half of the 1.5 m edge equals the centre's height of 0.75, so the box stands on the ground.
    t.boxId = addShape(t.scene, std::make_shared<Mesh>(makeBox(glm::vec3(1.5f))), t.box, t.boxCentre, false);
    const auto sphere = std::make_shared<Mesh>(makeSphere(t.sphereRadius, 40, 20));
    t.matteId = addShape(t.scene, sphere, t.matte, t.matteCentre, false);
    t.metallicId = addShape(t.scene, sphere, t.metallic, t.metallicCentre, false);
    t.camera = Camera::lookingAt({0.5f, 3.5f, -7.0f}, {0.5f, 0.8f, 2.0f});
    t.camera.fieldOfView = 50.0f;
    return t;
}

glm::ivec2 toPixel(const Camera& camera, const glm::vec3& world, glm::ivec2 size) {
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::vec4 clip = camera.projectionMatrix(aspect) * camera.viewMatrix() * glm::vec4(world, 1.0f);
    // Valid for points in front of the camera only; with a w of zero or less the result is no real
    // position on screen.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Rows count downwards while y in device coordinates points up, hence the flip. The centre (0,
    // 0) becomes (320, 180) in a frame of 640 x 360.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x)),
            static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(size.y))};
}

glm::vec4 meanAround(const Image& image, glm::ivec2 pixel, int r) {
    return image.meanColour(pixel.x - r, pixel.y - r, pixel.x + r + 1, pixel.y + r + 1);
}

// The weights add up to 1, so white gives 1. Alpha is ignored.
float luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float brightestAround(const Image& image, glm::ivec2 pixel, int r) {
    float best = 0.0f;
    // The square is cut off at the image borders; if it lies entirely outside, the result is 0.
    for (int y = std::max(pixel.y - r, 0); y <= std::min(pixel.y + r, image.height - 1); ++y) {
        for (int x = std::max(pixel.x - r, 0); x <= std::min(pixel.x + r, image.width - 1); ++x) {
            best = std::max(best, luminance(glm::vec4(image.at(x, y)) / 255.0f));
        }
    }
    return best;
}

}  // namespace engine::render::test
