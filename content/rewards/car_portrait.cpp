/*
 * Draws a car into an existing picture on the CPU. The models are built from the design, each
 * sub-mesh gets one colour from its material's name, and its triangles are projected, shaded and
 * filled one by one. The body parts are drawn where they stand, then a tyre and a rim at each of
 * the four wheel positions. One Rasteriser serves the whole car, so its depth buffer settles what
 * hides what across all the parts.
 */
#include "content/rewards/car_portrait.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "content/models/car_model_set.hpp"

namespace content::rewards {
namespace {

using engine::render::Image;
using engine::render::Mesh;

/// The colour a sub-mesh is drawn with, by its material's name; negative alpha skips it.
glm::vec4 materialColour(const std::string& material, glm::vec3 paint) {
    // The tests run in order and the first match wins, so a name holding both "Paint" and "glass"
    // gets the paint. Matching is case-sensitive.
    const auto has = [&](const char* word) { return material.find(word) != std::string::npos; };
    if (has("Paint")) return {paint, 1.0f};
    if (has("glass")) return {0.10f, 0.13f, 0.17f, 1.0f};
    if (has("chrome") || has("Rim")) return {0.78f, 0.79f, 0.80f, 1.0f};
    if (has("Tyre") || has("sidewall")) return {0.07f, 0.07f, 0.075f, 1.0f};
    if (has("brakelight") || has("taillight")) return {0.85f, 0.08f, 0.06f, 1.0f};
    if (has("lamps") || has("headlight_glow")) return {1.0f, 0.97f, 0.88f, 1.0f};
    if (has("plate")) return {0.92f, 0.92f, 0.88f, 1.0f};
    if (has("shadow") || has("beam")) return {0.0f, 0.0f, 0.0f, -1.0f};
    return {0.09f, 0.09f, 0.10f, 1.0f};  // trim, interior
}

float toLinear(float c) { return std::pow(c, 2.2f); }
// The clamp comes first so that over-bright light saturates, and the result times 255 fits in
// eight bits.
float toDisplay(float c) { return std::pow(std::clamp(c, 0.0f, 1.0f), 1.0f / 2.2f); }

// Keeps a reference to the picture and a depth buffer sized for it once, so the picture must
// outlive this object and keep its size. Depths start at the largest float, so the first surface
// to reach a pixel is accepted.
class Rasteriser {
public:
    Rasteriser(Image& picture, const glm::mat4& viewProjection, glm::vec3 eye)
        : m_picture(picture),
          m_viewProjection(viewProjection),
          m_eye(eye),
          m_depth(static_cast<std::size_t>(picture.width * picture.height), std::numeric_limits<float>::max()) {}

    // Colours are paired with sub-meshes by index, and a sub-mesh beyond the end of the colours is
    // not drawn. Indices left over after the last full triple are ignored: of 8 indices, 6 are
    // used. Writing the test as i + 2 < size also keeps an empty list from wrapping round below
    // zero.
    void draw(const Mesh& mesh, const glm::mat4& world, const std::vector<glm::vec4>& colours) {
        for (std::size_t s = 0; s < mesh.subMeshes.size() && s < colours.size(); ++s) {
            if (colours[s].a < 0.0f) continue;
            const auto& indices = mesh.subMeshes[s].indices;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                triangle(mesh, world, {indices[i], indices[i + 1], indices[i + 2]}, colours[s]);
            }
        }
    }

private:
    struct Projected {
        float x, y, depth;
    };

    void triangle(const Mesh& mesh, const glm::mat4& world, std::array<std::uint32_t, 3> index, glm::vec4 colour) {
        std::array<Projected, 3> p{};
        std::array<glm::vec3, 3> w{};
        for (int k = 0; k < 3; ++k) {
            w[k] = glm::vec3(world * glm::vec4(mesh.positions[index[k]], 1.0f));
            const glm::vec4 clip = m_viewProjection * glm::vec4(w[k], 1.0f);
            // A triangle with any corner beside or behind the eye is dropped whole instead of
            // being clipped, because dividing by such a w would throw its corners to meaningless
            // places.
            if (clip.w <= 0.01f) return;
            // Maps -1..1 to pixels, with y flipped because rows run downwards: in a 960 × 540
            // picture, (0, 1) lands at x = 480, y = 0.
            p[k] = {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(m_picture.width),
                    (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(m_picture.height), clip.z / clip.w};
        }
        glm::vec3 normal = glm::cross(w[1] - w[0], w[2] - w[0]);
        // Three corners on a line have no normal, and normalising a zero vector would give NaN.
        if (glm::length(normal) < 1e-9f) return;
        normal = glm::normalize(normal);
        const glm::vec3 toEye = glm::normalize(m_eye - w[0]);
        if (glm::dot(normal, toEye) < 0.0f) normal = -normal;  // both faces drawn, lit from the viewer's side
        // One colour serves the whole triangle, with the view direction taken from its first
        // corner.
        const glm::u8vec4 shaded = shade(normal, toEye, colour);

        // Twice the triangle's signed area, its sign given by the winding. Dividing by it below
        // makes the weights positive inside for either winding, so triangles facing away are
        // filled too. One seen edge-on has no area to divide by and is skipped.
        const float area = edge(p[0], p[1], p[2].x, p[2].y);
        if (std::abs(area) < 1e-6f) return;
        // The bounding box is cut to the picture, which keeps every index below in range; a
        // triangle wholly outside leaves an empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(m_picture.width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(m_picture.height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float a = edge(p[1], p[2], px, py) / area;
                const float b = edge(p[2], p[0], px, py) / area;
                const float c = 1.0f - a - b;
                if (a < 0.0f || b < 0.0f || c < 0.0f) continue;
                // After the division by w, depth is linear across the screen, so these plain
                // screen-space weights give it exactly.
                const float depth = a * p[0].depth + b * p[1].depth + c * p[2].depth;
                float& stored = m_depth[static_cast<std::size_t>(y * m_picture.width + x)];
                // On equal depth the surface drawn first stays.
                if (depth >= stored) continue;
                stored = depth;
                m_picture.set(x, y, shaded);
            }
        }
    }

    // Twice the signed area of a, b and the point; the sign tells on which side of the line a-b
    // the point lies.
    static float edge(const Projected& a, const Projected& b, float x, float y) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    }

    // The sky term runs from 0.10 for a face looking down to 0.60 for one looking up. Highlight
    // and rim are added without the base colour, so black parts still catch some light. The rim
    // grows to 0.25 as the surface turns edge-on to the viewer.
    static glm::u8vec4 shade(glm::vec3 normal, glm::vec3 toEye, glm::vec4 colour) {
        const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, 0.8f, 0.45f));
        const glm::vec3 base{toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
        const float diffuse = std::max(0.0f, glm::dot(normal, sun));
        const float sky = 0.35f + 0.25f * normal.y;
        const glm::vec3 halfway = glm::normalize(sun + toEye);
        const float highlight = std::pow(std::max(0.0f, glm::dot(normal, halfway)), 60.0f) * 0.8f;
        const float rim = std::pow(1.0f - std::max(0.0f, glm::dot(normal, toEye)), 3.0f) * 0.25f;
        const glm::vec3 lit = base * (diffuse * 0.9f + sky) + glm::vec3(highlight + rim);
        return {static_cast<std::uint8_t>(toDisplay(lit.r) * 255.0f), static_cast<std::uint8_t>(toDisplay(lit.g) * 255.0f),
                static_cast<std::uint8_t>(toDisplay(lit.b) * 255.0f), 255};
    }

    Image& m_picture;
    glm::mat4 m_viewProjection;
    glm::vec3 m_eye;
    std::vector<float> m_depth;
};

// The result follows the order of partMaterials, which must be that of the mesh's sub-meshes,
// since draw pairs the two by index.
std::vector<glm::vec4> colours(const std::string& car, const std::string& key, glm::vec3 paint) {
    std::vector<glm::vec4> out;
    for (const std::string& material : models::partMaterials(car, key)) out.push_back(materialColour(material, paint));
    return out;
}

}  // namespace

void drawCarPortrait(Image& picture, const models::CarDesign& design, glm::vec3 paint) {
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    const glm::vec3 eye{6.2f, 2.2f, 7.2f};
    const glm::vec3 target{0.0f, 0.05f, -0.2f};
    // The engine's frame is left-handed (Z forward): mirror x into glm's right-handed view.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    // The mirror acts on the points before lookAt, so the eye has to be mirrored as well; the
    // target has x = 0 and needs no change. The rasteriser is given the unmirrored eye because it
    // lights in world space.
    const glm::mat4 view = glm::lookAt(eye * glm::vec3(-1.0f, 1.0f, 1.0f), target, glm::vec3(0.0f, 1.0f, 0.0f)) * mirror;
    const glm::mat4 projection = glm::perspective(glm::radians(28.0f), aspect, 0.5f, 40.0f);
    Rasteriser rasteriser(picture, projection * view, eye);

    const models::CarModelSet set = models::buildCarModels(design);
    for (const char* key : {"Body", "Glass", "Lights", "BrakeLights", "Headlights"}) {
        // A design without one of these parts is drawn without it.
        auto found = set.meshes.find(key);
        if (found != set.meshes.end()) rasteriser.draw(found->second, glm::mat4(1.0f), colours(design.name, key, paint));
    }
    const auto shared = models::buildSharedModels();
    const auto tyre = shared.find("tyre");
    // The first model found whose name starts with "rims/" goes on all four wheels.
    const auto rim = std::find_if(shared.begin(), shared.end(), [](const auto& e) { return e.first.rfind("rims/", 0) == 0; });
    const models::WheelPlacement& wheels = design.wheels;
    for (const auto& [x, z] : {std::pair{wheels.frontX, wheels.frontZ}, std::pair{-wheels.frontX, wheels.frontZ},
                               std::pair{wheels.rearX, wheels.rearZ}, std::pair{-wheels.rearX, wheels.rearZ}}) {
        glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(x, wheels.centreY, z));
        // The wheel models face +x: the left-hand ones are turned round.
        if (x < 0.0f) world = glm::rotate(world, glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        if (tyre != shared.end()) rasteriser.draw(tyre->second, world, colours(design.name, "tyre", paint));
        if (rim != shared.end()) rasteriser.draw(rim->second, world, colours(design.name, rim->first, paint));
    }
}

}  // namespace content::rewards
