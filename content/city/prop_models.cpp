// Street furniture models, each in its own axes with the base at the origin.
#include <glm/gtc/matrix_transform.hpp>

#include "content/city/city_models.hpp"
#include "content/city/model_builder.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::city {
namespace {

using engine::render::Mesh;

glm::mat4 at(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

/// The mesh builder's cylinders lie along X; this stands one up, its foot
/// at `base`.
glm::mat4 upright(glm::vec3 base, float height) {
    // The matrices apply from right to left: the quarter turn about Z first takes X to Y, then the
    // lift by half the height brings the centred cylinder's lower end to `base`.
    return glm::rotate(at(base + glm::vec3(0.0f, height * 0.5f, 0.0f)), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
}

struct TreeShape {
    float trunkHeight;  ///< m
    float trunkRadius;  ///< m
    glm::vec4 leaves;   ///< sRGB
    struct Crown {
        glm::vec3 centre;  ///< m
        glm::vec3 radii;   ///< m
    };
    std::vector<Crown> crowns;
};

// The variant wraps around kTreeVariants, and any remainder other than 0 or 1 gets the young tree.
// In each shape the first crown reaches below trunkHeight: the plane tree's starts at 4.6 - 1.9 =
// 2.7 m, under its 3 m trunk.
TreeShape treeShape(int variant) {
    switch (variant % kTreeVariants) {
        case 0:  // broad plane tree
            return {3.0f, 0.2f, {0.36f, 0.52f, 0.24f, 1.0f},
                    {{{0.0f, 4.6f, 0.0f}, {2.3f, 1.9f, 2.3f}}, {{0.6f, 5.8f, -0.3f}, {1.5f, 1.3f, 1.5f}}}};
        case 1:  // tall narrow
            return {2.6f, 0.16f, {0.30f, 0.46f, 0.22f, 1.0f},
                    {{{0.0f, 4.4f, 0.0f}, {1.5f, 2.4f, 1.5f}}, {{0.0f, 6.4f, 0.0f}, {1.0f, 1.4f, 1.0f}}}};
        default:  // young round tree
            return {2.4f, 0.14f, {0.44f, 0.58f, 0.27f, 1.0f},
                    {{{0.0f, 3.7f, 0.0f}, {1.7f, 1.5f, 1.7f}}, {{-0.5f, 4.4f, 0.4f}, {1.1f, 1.0f, 1.1f}}}};
    }
}

}  // namespace

// The mast stands at the origin and the arm points along +Z, so a placement has to turn +Z towards
// the road.
CityModel buildStreetLight() {
    ModelBuilder builder({CityMaterial::Metal, CityMaterial::Lamp});
    constexpr float kHeight = 8.0f;  // m to the arm
    constexpr float kReach = 2.2f;   // m the arm reaches over the road
    const glm::vec4 paint(0.42f, 0.44f, 0.46f, 1.0f);  // dark grey coat over the steel
    builder.part(CityMaterial::Metal, engine::render::makeBox({0.34f, 0.6f, 0.34f}), at({0.0f, 0.3f, 0.0f}), paint);
    builder.part(CityMaterial::Metal, engine::render::makeCylinder({0.09f, 0.0f, kHeight, 8}), upright({}, kHeight), paint);
    builder.part(CityMaterial::Metal, engine::render::makeBox({0.08f, 0.08f, kReach}),
                 at({0.0f, kHeight - 0.05f, kReach * 0.5f}), paint);
    builder.part(CityMaterial::Metal, engine::render::makeBox({0.34f, 0.14f, 0.7f}), at({0.0f, kHeight - 0.12f, kReach}), paint);
    // The lamp spans 7.785 to 7.815 m and the housing's underside is at 7.81 m, so the lamp is
    // sunk 5 mm into it and shows below.
    builder.part(CityMaterial::Lamp, engine::render::makeBox({0.26f, 0.03f, 0.56f}), at({0.0f, kHeight - 0.2f, kReach}));
    return builder.finish();
}

CityModel buildTree(int variant) {
    ModelBuilder builder({CityMaterial::Bark, CityMaterial::Leaves});
    const TreeShape shape = treeShape(variant);
    // The extra metre ends the trunk inside the first crown, which hides its top.
    builder.part(CityMaterial::Bark, engine::render::makeCylinder({shape.trunkRadius, 0.0f, shape.trunkHeight + 1.0f, 7}),
                 upright({}, shape.trunkHeight + 1.0f));
    const Mesh crown = engine::render::makeSphere(1.0f, 9, 6);
    for (const TreeShape::Crown& c : shape.crowns) {
        // Scaling happens before the move, so the unit sphere's radius becomes the crown's radii
        // and the centre stays where the shape puts it.
        builder.part(CityMaterial::Leaves, crown, glm::scale(at(c.centre), c.radii), shape.leaves);
    }
    return builder.finish();
}

CityModel buildGuardrail() {
    ModelBuilder builder({CityMaterial::Metal});
    // The W-beam's section: z out of the face (+Z), y up, m.
    const std::vector<glm::vec2> section{{0.00f, 0.44f}, {0.07f, 0.47f}, {0.07f, 0.55f}, {0.035f, 0.59f},
                                         {0.07f, 0.63f}, {0.07f, 0.71f}, {0.00f, 0.74f}};
    const Mesh beam = engine::render::extrudeProfile(section, {kBarrierSectionLength, 0.0f, 35.0f});
    // The profile lies in (x, y) and sweeps along Z: turn it so the beam runs
    // along X with its bulge to +Z.
    builder.part(CityMaterial::Metal, beam, glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Posts at the quarter points stand half a section apart, and the spacing stays the same
    // across the joint of two sections laid end to end. They sit behind the beam, from z = -0.14
    // to -0.02.
    for (const float x : {-kBarrierSectionLength * 0.25f, kBarrierSectionLength * 0.25f}) {
        builder.part(CityMaterial::Metal, engine::render::makeBox({0.1f, 0.75f, 0.12f}), at({x, 0.375f, -0.08f}),
                     glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    }
    return builder.finish();
}

CityModel buildBillboard() {
    ModelBuilder builder({CityMaterial::Metal});
    const glm::vec4 frame(0.18f, 0.19f, 0.21f, 1.0f);
    // Height of the picture's lower edge. The panel's rim hangs 0.2 m below it and the legs rise
    // 0.2 m above it, so they overlap by 0.4 m and leave no gap.
    const float bottom = kBillboardFaceHeight - kBillboardFace.y * 0.5f;
    for (const float x : {-2.8f, 2.8f}) {
        builder.part(CityMaterial::Metal, engine::render::makeBox({0.3f, bottom + 0.2f, 0.3f}), at({x, (bottom + 0.2f) * 0.5f, 0.0f}), frame);
    }
    // The panel's back and rim, the face set into its front.
    builder.part(CityMaterial::Metal, engine::render::makeBox({kBillboardFace.x + 0.4f, kBillboardFace.y + 0.4f, 0.28f}),
                 at({0.0f, kBillboardFaceHeight, 0.0f}), frame);
    // A ledge resting on the panel's top edge, 0.2 m above the picture. It runs from z = -0.2 to
    // 0.4 and so juts 0.26 m out over the panel's front at 0.14.
    builder.part(CityMaterial::Metal, engine::render::makeBox({kBillboardFace.x + 0.6f, 0.12f, 0.6f}),
                 at({0.0f, kBillboardFaceHeight + kBillboardFace.y * 0.5f + 0.26f, 0.1f}), frame);
    return builder.finish();
}

// The picture alone, in its own z = 0 plane. It has to be placed in front of the panel's front at
// z = 0.14, or the panel covers it.
CityModel buildBillboardFace() {
    Mesh face;
    const float w = kBillboardFace.x * 0.5f;
    const float h = kBillboardFace.y * 0.5f;
    // Seen from in front (looking along -Z) the viewer's right is -X: u runs that way.
    face.positions = {{w, -h, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}, {-w, -h, 0.0f}};
    face.normals.assign(4, {0.0f, 0.0f, 1.0f});
    face.uvs = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    face.subMeshes = {{{0, 1, 2, 0, 2, 3}}};
    return {std::move(face), {CityMaterial::Metal}};
}

// The nose points along +Z and the origin lies on the fuselage's axis, not at the base: the
// engines hang down to y = -2.7.
CityModel buildAirliner() {
    ModelBuilder builder({CityMaterial::Metal, CityMaterial::Lamp});
    const glm::vec4 white(0.93f, 0.94f, 0.96f, 1.0f);
    const glm::vec4 grey(0.55f, 0.58f, 0.62f, 1.0f);
    const glm::mat4 alongZ = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    builder.part(CityMaterial::Metal, engine::render::makeCylinder({1.9f, 0.0f, 30.0f, 14}), alongZ, white);
    // Only z is stretched, so the nose keeps the fuselage's 1.9 m radius at the joint and tapers
    // to a tip at z = 15 + 1.9 * 2.2 = 19.18.
    builder.part(CityMaterial::Metal, engine::render::makeSphere(1.9f, 12, 8), glm::scale(at({0.0f, 0.0f, 15.0f}), {1.0f, 1.0f, 2.2f}), white);
    builder.part(CityMaterial::Metal, engine::render::makeSphere(1.9f, 12, 8), glm::scale(at({0.0f, 0.3f, -15.0f}), {0.7f, 0.8f, 2.0f}), white);
    builder.part(CityMaterial::Metal, engine::render::makeBox({34.0f, 0.5f, 5.0f}), at({0.0f, -0.8f, 1.0f}), grey);
    builder.part(CityMaterial::Metal, engine::render::makeBox({12.0f, 0.35f, 3.0f}), at({0.0f, 0.8f, -15.5f}), grey);
    builder.part(CityMaterial::Metal, engine::render::makeBox({0.4f, 6.0f, 4.0f}), at({0.0f, 3.6f, -16.0f}), white);
    for (const float x : {-6.5f, 6.5f}) {
        // The translation is applied before the turn, so it is given in the cylinder's axes:
        // (-1.5, -1.8, 6.5) ends up at (6.5, -1.8, 1.5), under the wing.
        builder.part(CityMaterial::Metal, engine::render::makeCylinder({0.9f, 0.0f, 4.0f, 10}), glm::translate(alongZ, {-1.5f, -1.8f, x}), grey);
        // 6.5 * 2.6 = 16.9 m puts the lamps at the wing tips, which are at 17 m.
        builder.part(CityMaterial::Lamp, engine::render::makeBox({0.3f, 0.3f, 0.3f}), at({x * 2.6f, -0.8f, 1.0f}));
    }
    return builder.finish();
}

CityModel buildProvingGround(float size) {
    ModelBuilder builder({CityMaterial::ProvingGround});
    const float half = size * 0.5f;
    // Centred on the origin, so the texture is anchored at the pad's middle whatever its size.
    // `size` must be above zero for the quad to have a normal.
    addTop(builder, CityMaterial::ProvingGround, {{-half, -half}, {half, half}}, 0.0f);
    return builder.finish();
}

}  // namespace content::city
