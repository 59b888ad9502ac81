/*
 * Paints the garage's pictures pixel by pixel in memory: a simple drawing of an engine for a given
 * slot, and a map of a track seen from above. The engine is a stack of rectangles and circles in
 * which later shapes cover earlier ones. The map walks the scene's object tree first, gathering
 * meshes with their world matrices and colours as well as the spawn points. Only then can it draw,
 * because the scale and the shading depend on the extent of all the parts together. Its triangles
 * go through a height buffer, so the highest surface wins whatever the order of the parts.
 */
#include "content/garage/garage_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::garage {
namespace {

using engine::render::Image;
using Json = nlohmann::json;

// Clamping first keeps the conversion inside a byte, and adding 0.5 rounds to the nearest step:
// 0.5 becomes 128. The result is always opaque.
glm::u8vec4 rgb(float r, float g, float b) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), 255};
}

// x1 and y1 are exclusive, so 70 to 250 paints 180 columns. The rectangle is clipped to the image,
// and a reversed or empty one paints nothing.
void fillRect(Image& image, int x0, int y0, int x1, int y1, glm::u8vec4 colour) {
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) image.set(x, y, colour);
    }
}

// Both ends are included, so radius 5 is 11 pixels across. Each pixel is checked against the
// image, which lets a circle hang over the edge.
void fillCircle(Image& image, int cx, int cy, int radius, glm::u8vec4 colour) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= 0 && y >= 0 && x < image.width &&
                y < image.height) {
                image.set(x, y, colour);
            }
        }
    }
}

// --- engines ---------------------------------------------------------------------

}  // namespace

// Features add up with the slot: 1 brings the plenum, 2 a turbocharger, 3 a second one and a red
// cover. Slots above 3 look like 3.
Image enginePicture(int slot) {
    constexpr int kWidth = 320, kHeight = 200;
    Image image = Image::filled(kWidth, kHeight, rgb(0.07f, 0.08f, 0.1f));
    const glm::u8vec4 block = rgb(0.55f, 0.57f, 0.6f);
    const glm::u8vec4 dark = rgb(0.25f, 0.26f, 0.29f);
    const glm::u8vec4 cover = slot >= 3 ? rgb(1.0f, 0.24f, 0.35f) : rgb(0.18f, 0.77f, 1.0f);
    // Sump, block and head; more cylinders on the bigger engines.
    fillRect(image, 70, 140, 250, 165, dark);
    fillRect(image, 60, 80, 260, 142, block);
    fillRect(image, 66, 58, 254, 82, cover);
    // Slot 0 has 4 cylinders, slot 1 has 6, and from slot 2 on there are 8.
    const int cylinders = 4 + 2 * std::min(slot, 2);
    for (int c = 0; c < cylinders; ++c) {
        // Whole-number division keeps the cylinders evenly spaced: six are 28 apart and 22 wide,
        // the last ending at 236, inside the block.
        const int x = 74 + c * (172 / cylinders);
        fillRect(image, x, 86, x + 172 / cylinders - 6, 134, dark);
    }
    // Pulley and belt on the front.
    fillCircle(image, 44, 118, 18, dark);
    fillCircle(image, 44, 118, 8, block);
    if (slot >= 1) fillRect(image, 96, 30, 224, 56, rgb(0.8f, 0.8f, 0.82f));  // intake plenum
    if (slot >= 2) {  // turbocharger
        fillCircle(image, 282, 104, 26, rgb(0.75f, 0.55f, 0.25f));
        fillCircle(image, 282, 104, 12, dark);
    }
    if (slot >= 3) fillCircle(image, 282, 160, 18, rgb(0.75f, 0.55f, 0.25f));  // a second turbo
    return image;
}

// --- track maps -----------------------------------------------------------------------

namespace {

// A mesh at its place in the world, waiting to be drawn. There may be fewer colours than
// sub-meshes; the drawing uses grey for the rest.
struct Placed {
    std::shared_ptr<const engine::render::Mesh> mesh;
    glm::mat4 world;
    std::vector<glm::vec4> colours;  ///< per sub-mesh
};

// A missing, null or wrongly sized value gives the fallback, which is how an object without a
// scale gets 1 and not 0. Three entries that are not numbers still throw.
glm::vec3 vec3(const Json& value, glm::vec3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

/// A material's colour from afar: its colour times its texture's mean.
glm::vec4 seenFromAbove(const engine::render::Material& material) {
    glm::vec4 colour = material.color;
    if (const auto& texture = material.mainTexture; texture && !texture->image.empty()) {
        colour *= texture->image.meanColour(0, 0, texture->image.width, texture->image.height);
    }
    return colour;
}

// Visits an object and its children depth first, passing the world matrix down, and appends to
// both lists.
void collect(engine::AssetLibrary& assets, const Json& object, const glm::mat4& parent, std::vector<Placed>& out,
             std::vector<glm::vec3>& spawns) {
    // Objects made from a template are passed over together with their children, as templates are
    // not expanded here.
    if (!object.is_object() || object.contains("template")) return;
    const glm::vec3 position = vec3(object.value("position", Json()), glm::vec3(0.0f));
    const glm::vec3 rotation = vec3(object.value("rotation", Json()), glm::vec3(0.0f));
    const glm::vec3 scale = vec3(object.value("scale", Json()), glm::vec3(1.0f));
    // Scale applies first, then rotation, then position, and the parent's matrix last.
    const glm::mat4 world = parent * glm::translate(glm::mat4(1.0f), position) *
                            glm::mat4_cast(engine::quatFromEuler(rotation)) * glm::scale(glm::mat4(1.0f), scale);
    for (const Json& component : object.value("components", Json::array())) {
        const std::string type = component.value("type", "");
        // Does not skip ahead, but the next test does. The fourth column of the matrix is the
        // object's world position.
        if (type == "Spawn") spawns.push_back(glm::vec3(world[3]));
        if (type != "MeshRenderer") continue;
        const Json fields = component.value("fields", Json::object());
        const std::string meshPath = fields.value("mesh", Json::object()).value("asset", "");
        if (meshPath.empty()) continue;
        try {
            auto mesh = std::dynamic_pointer_cast<engine::render::MeshAsset>(
                assets.load(engine::render::MeshAsset::kAssetKind, meshPath));
            if (!mesh) continue;
            Placed placed{mesh->mesh(), world, {}};
            for (const Json& material : fields.value("materials", Json::array())) {
                auto asset = std::dynamic_pointer_cast<engine::render::MaterialAsset>(
                    assets.load(engine::render::MaterialAsset::kAssetKind, material.value("asset", "")));
                // One colour is pushed for each material, grey when it is of another type, so the
                // colours stay in step with the sub-meshes.
                placed.colours.push_back(asset ? seenFromAbove(*asset->material()) : glm::vec4(0.5f));
            }
            // Comes last, so an asset error in the mesh or in any of its materials leaves out the
            // whole part and never a half-filled one.
            out.push_back(std::move(placed));
        } catch (const engine::AssetError&) {
            // A part the map cannot draw stays out of the picture.
        }
    }
    // Children are visited even if this object has no mesh or its mesh could not be loaded.
    for (const Json& child : object.value("children", Json::array())) collect(assets, child, world, out, spawns);
}

}  // namespace

Image trackMap(engine::AssetLibrary& assets, const std::filesystem::path& sceneFile) {
    constexpr int kSize = 256;
    constexpr float kMostMetres = 700.0f;  // across the picture, centred on the spawn
    const Json scene = engine::readJsonFile(sceneFile);
    std::vector<Placed> parts;
    std::vector<glm::vec3> spawns;
    for (const Json& object : scene.value("objects", Json::array())) collect(assets, object, glm::mat4(1.0f), parts, spawns);

    // Starting from the opposite extremes lets the first point set both corners. The map uses x
    // and z; y is height.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    float top = 0.0f;
    for (const Placed& part : parts) {
        for (const glm::vec3& p : part.mesh->positions) {
            const glm::vec3 w = glm::vec3(part.world * glm::vec4(p, 1.0f));
            lo = glm::min(lo, glm::vec2(w.x, w.z));
            hi = glm::max(hi, glm::vec2(w.x, w.z));
            top = std::max(top, w.y);
        }
    }
    // With several spawns the first one is the centre; with none, the middle of the geometry is.
    const glm::vec2 centre = spawns.empty() ? (lo + hi) * 0.5f : glm::vec2(spawns.front().x, spawns.front().z);
    // A track 1400 m across is cut to 700 m, about 0.37 pixels per metre. Without geometry the
    // span is negative, and the scale falls back to 1.
    const float span = std::min(std::max(hi.x - lo.x, hi.y - lo.y), kMostMetres);
    const float pixelsPerMetre = span > 0.0f ? kSize / span : 1.0f;
    // z is flipped because rows count downwards, so larger z lies further up. centre.y holds a z
    // value.
    const auto toPixel = [&](glm::vec3 w) {
        return glm::vec2((w.x - centre.x) * pixelsPerMetre + kSize / 2.0f, (centre.y - w.z) * pixelsPerMetre + kSize / 2.0f);
    };

    Image image = Image::filled(kSize, kSize, rgb(0.05f, 0.06f, 0.08f));
    // One height per pixel, starting so low that the first surface to reach it always wins.
    std::vector<float> height(kSize * kSize, std::numeric_limits<float>::lowest());
    for (const Placed& part : parts) {
        for (std::size_t s = 0; s < part.mesh->subMeshes.size(); ++s) {
            const glm::vec4 colour = s < part.colours.size() ? part.colours[s] : glm::vec4(0.5f);
            const auto& indices = part.mesh->subMeshes[s].indices;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                glm::vec3 w[3];
                for (int k = 0; k < 3; ++k) w[k] = glm::vec3(part.world * glm::vec4(part.mesh->positions[indices[i + k]], 1.0f));
                const glm::vec2 a = toPixel(w[0]), b = toPixel(w[1]), c = toPixel(w[2]);
                // Twice the signed area. Dividing by it with its sign kept makes the inside test
                // below work for either winding.
                const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (std::abs(area) < 1e-6f) continue;  // a wall seen edge-on
                // The triangle's bounding box, cut to the picture; for one wholly outside, the
                // loops do not run.
                const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
                const int x1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
                const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
                const int y1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
                for (int y = y0; y <= y1; ++y) {
                    for (int x = x0; x <= x1; ++x) {
                        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                        // Weights of the first two corners: at a itself u is 1 and v is 0. The
                        // third weight is what remains, so a point is inside when none is
                        // negative.
                        const float u = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                        const float v = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                        if (u < 0.0f || v < 0.0f || u + v > 1.0f) continue;
                        const float h = u * w[0].y + v * w[1].y + (1.0f - u - v) * w[2].y;
                        float& best = height[static_cast<std::size_t>(y * kSize + x)];
                        // At equal height the later triangle paints over the earlier one.
                        if (h < best) continue;
                        best = h;
                        // Higher is lighter, so blocks stand out of the streets.
                        const float light = 0.55f + 0.45f * (top > 0.0f ? std::clamp(h / top, 0.0f, 1.0f) : 0.0f);
                        // A surface at half the top height is drawn at 0.55 + 0.45 * 0.5 = 0.775
                        // of its colour.
                        image.set(x, y, rgb(colour.r * light, colour.g * light, colour.b * light));
                    }
                }
            }
        }
    }
    // Drawn last and without a height test, so the red dots show even under a roof or bridge.
    for (const glm::vec3& spawn : spawns) {
        const glm::vec2 at = toPixel(spawn);
        fillCircle(image, static_cast<int>(at.x), static_cast<int>(at.y), 5, rgb(1.0f, 0.24f, 0.35f));
    }
    return image;
}

}  // namespace content::garage
