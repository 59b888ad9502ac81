/*
 * Paints square livery images from a path made of a design name, a base colour and an accent
 * colour. liveryImage splits the path, parses both colours and calls the function of the named
 * design; each design is a small shading function of pixel position, which paint evaluates over
 * the whole image. Shapes are given as a signed distance that coverage turns into a blend weight.
 * registerLiveryTextures hooks this up to the asset library, so an image is painted when its
 * texture is loaded.
 */
#include "content/cars/livery_textures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/render/components/render_assets.hpp"
#include "engine/render/texture.hpp"

namespace content::cars {
namespace {

using engine::render::Image;

// The parts are views into the characters of `path` and must not outlive them. An empty part
// between two slashes is kept, but a trailing slash adds none: "a/b/" gives two parts.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Two digits make one channel: "1b" is 1 * 16 + 11 = 27, so 27 / 255, about 0.106. No conversion
// to linear is done.
glm::vec3 parseColour(std::string_view hex, std::string_view path) {
    if (hex.size() != 6) throw engine::AssetError(fmt::format("livery '{}': '{}' is not a six-digit hex colour", path, hex));
    glm::vec3 c{0.0f};
    for (int channel = 0; channel < 3; ++channel) {
        int value = 0;
        for (int digit = 0; digit < 2; ++digit) {
            const char ch = hex[static_cast<std::size_t>(channel * 2 + digit)];
            int v = -1;
            if (ch >= '0' && ch <= '9') v = ch - '0';
            if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
            if (v < 0) throw engine::AssetError(fmt::format("livery '{}': '{}' is not a hex colour", path, hex));
            value = value * 16 + v;
        }
        c[channel] = static_cast<float>(value) / 255.0f;
    }
    return c;
}

glm::u8vec4 toPixel(const glm::vec3& c) {
    // Adding 0.5 makes the cast round to nearest instead of down: 0.96 gives 244.8, then 245.3,
    // stored as 245.
    const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g), static_cast<std::uint8_t>(v.b), 255};
}

/// Blend weight of a shape edge at signed distance d (pixels, negative inside):
/// one pixel of soft edge keeps filtered edges clean.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Calls `shade(x, y)` at pixel centres. kCentre is 128, the border between pixels 127 and 128, so
// both lie 0.5 from it and shapes about it come out symmetric.
template <typename Shade>
Image paint(const Shade& shade) {
    Image image = Image::filled(kLiverySize, kLiverySize, {0, 0, 0, 255});
    for (int y = 0; y < kLiverySize; ++y) {
        for (int x = 0; x < kLiverySize; ++x) {
            image.set(x, y, toPixel(shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
        }
    }
    return image;
}

constexpr float kCentre = kLiverySize / 2.0f;

Image stripes(const glm::vec3& base, const glm::vec3& accent) {
    // Two bands 28 px wide either side of a 12 px gap, along the car (v).
    return paint([&](float x, float) {
        const float fromCentre = std::abs(x - kCentre);
        // Distance from the band's middle line, 20 px out, less its half width of 14: the band
        // runs from 6 to 34 px. At 6 the distance is 0 and the weight 0.5.
        const float inBand = coverage(std::abs(fromCentre - 20.0f) - 14.0f);
        return glm::mix(base, accent, inBand);
    });
}

Image roundel(const glm::vec3& base, const glm::vec3& accent) {
    // A light disc of radius 56 px with an accent ring 10 px wide, on the base.
    const glm::vec3 disc{0.96f, 0.96f, 0.96f};
    return paint([&](float x, float y) {
        const float r = std::hypot(x - kCentre, y - kCentre);
        // The ring starts as a full accent disc of radius 66; the light disc must be blended after
        // it, leaving 10 px showing.
        glm::vec3 c = glm::mix(base, accent, coverage(r - 66.0f));
        return glm::mix(c, disc, coverage(r - 56.0f));
    });
}

Image fade(const glm::vec3& base, const glm::vec3& accent) {
    return paint([&](float, float y) {
        const float t = glm::smoothstep(0.2f, 0.8f, y / static_cast<float>(kLiverySize));
        return glm::mix(base, accent, t);
    });
}

Image block(const glm::vec3& base, const glm::vec3& accent) {
    // A panel across the middle third with a 4 px pin stripe below it.
    return paint([&](float, float y) {
        // The panel spans y from 88 to 168 and the pin from 178 to 182. They do not overlap, so
        // max() simply joins the two shapes.
        const float panel = coverage(std::abs(y - kCentre) - 40.0f);
        const float pin = coverage(std::abs(y - (kCentre + 52.0f)) - 2.0f);
        return glm::mix(base, accent, std::max(panel, pin));
    });
}

}  // namespace

Image liveryImage(std::string_view path) {
    const std::vector<std::string_view> parts = splitPath(path);
    if (parts.size() != 3) {
        throw engine::AssetError(fmt::format("livery '{}': expected <design>/<base hex>/<accent hex>", path));
    }
    const glm::vec3 base = parseColour(parts[1], path);
    const glm::vec3 accent = parseColour(parts[2], path);
    if (parts[0] == "stripes") return stripes(base, accent);
    if (parts[0] == "roundel") return roundel(base, accent);
    if (parts[0] == "fade") return fade(base, accent);
    if (parts[0] == "block") return block(base, accent);
    throw engine::AssetError(fmt::format(
        "livery '{}': no design '{}' (stripes, roundel, fade, block)", path, parts[0]));
}

void registerLiveryTextures(engine::AssetLibrary& assets) {
    assets.addLoader(
        engine::render::TextureAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            // substr() relies on the path starting with kLiveryPrefix, the prefix this loader is
            // registered under.
            Image image = liveryImage(path.substr(kLiveryPrefix.size()));
            return std::make_shared<engine::render::TextureAsset>(engine::render::makeTexture(std::move(image)));
        },
        std::string(kLiveryPrefix));
}

}  // namespace content::cars
