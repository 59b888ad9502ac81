/*
 * Paints advert pictures in code at the size asked for. advertPicture looks a name up among the
 * car looks, which get a studio backdrop with a car portrait over it, and then among three painted
 * scenes. The backdrop and the scenes are functions of position that paint runs over each pixel,
 * so within them a later test covers an earlier one. Lettering goes on last, over the finished
 * picture. The first string of each advertArt entry is a name that advertPicture accepts.
 */
#include "content/rewards/advert_art.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/models/car_design.hpp"
#include "content/rewards/car_portrait.hpp"
#include "content/props/lettering.hpp"

namespace content::rewards {
namespace {

using engine::render::Image;

constexpr float kPi = 3.14159265f;

// Clamping comes before the cast, since converting an out-of-range float to a byte is undefined.
// The cast truncates, so 0.5 becomes 127.
glm::u8vec4 rgb(glm::vec3 c) {
    const glm::vec3 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
    return {static_cast<std::uint8_t>(b.r), static_cast<std::uint8_t>(b.g), static_cast<std::uint8_t>(b.b), 255};
}

/// Every pixel from f(u, v), u and v 0..1 from the top-left corner.
template <typename F>
void paint(Image& picture, F&& f) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The half pixel samples at pixel centres: in a picture 100 wide, u runs from 0.005 to
            // 0.995.
            const glm::vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(picture.width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(picture.height)};
            // f also receives the pixel's present colour in 0..1, read before it is overwritten;
            // the scenes here ignore it.
            picture.set(x, y, rgb(f(uv, glm::vec3(picture.at(x, y)) / 255.0f)));
        }
    }
}

/// A studio backdrop: a dark wall lit from behind the subject in `tone`, and a floor.
void studio(Image& picture, glm::vec3 tone) {
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    paint(picture, [&](glm::vec2 uv, glm::vec3) {
        const glm::vec2 centre{0.5f, 0.40f};
        // Falls from 1 at the centre, where the wall is three quarters `tone`, towards 0. Scaling
        // x by the aspect keeps the glow's shape the same in wide and narrow pictures.
        const float glow = std::exp(-glm::dot((uv - centre) * glm::vec2(aspect, 1.6f), (uv - centre) * glm::vec2(aspect, 1.6f)) * 2.2f);
        glm::vec3 wall = glm::mix(glm::vec3(0.05f, 0.06f, 0.09f), tone, 0.75f * glow);
        if (uv.y > 0.50f) {
            // A flat ellipse just below the wall's foot: y is weighted far more than x, so the
            // shadow spreads sideways. At its centre the floor keeps a fifth of its brightness.
            const float shadow = std::exp(-std::pow((uv.x - 0.5f) * aspect * 1.1f, 2.0f) - std::pow((uv.y - 0.60f) * 9.0f, 2.0f));
            wall = glm::mix(wall * 0.55f, glm::vec3(0.0f), 0.8f * shadow);
        }
        return wall;
    });
}

void carPicture(Image& picture, const std::string& car, glm::vec3 paintColour, glm::vec3 tone) {
    // The backdrop fills the whole picture, so it has to come before the portrait.
    studio(picture, tone);
    const models::CarDesign* design = models::findCarDesign(car);
    if (!design) throw std::invalid_argument("no car design " + car);
    drawCarPortrait(picture, *design, paintColour);
}

/// A circuit seen from above: kerbed asphalt loop on grass, a chequered line.
void trackPicture(Image& picture) {
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    paint(picture, [&](glm::vec2 uv, glm::vec3) {
        const glm::vec2 p{(uv.x - 0.5f) * aspect, uv.y - 0.5f};
        // A rounded, pinched loop: radius varies with the angle.
        const float angle = std::atan2(p.y, p.x);
        // The angle's multiples are whole numbers, so the loop closes without a step where atan2
        // jumps from pi to -pi. To the right the radius is 0.34, straight up or down 0.30.
        const float radius = 0.30f + 0.06f * std::sin(2.0f * angle) + 0.04f * std::cos(3.0f * angle);
        // Signed distance from the middle of the track, negative inside the loop. Shrinking x by
        // 0.62 makes the loop wider than tall: its right side lies 0.34 / 0.62 = 0.55 picture
        // heights from the centre.
        const float across = glm::length(p * glm::vec2(0.62f, 1.0f)) - radius;
        const float stripes = 0.5f + 0.5f * std::sin(angle * 60.0f);
        glm::vec3 colour = glm::mix(glm::vec3(0.16f, 0.42f, 0.18f), glm::vec3(0.22f, 0.50f, 0.22f),
                                    0.5f + 0.5f * std::sin(uv.y * 40.0f));
        const float half = 0.045f;
        // Painted wider than the asphalt, which then covers the middle and leaves a kerb 0.012
        // wide along both sides.
        if (std::abs(across) < half + 0.012f) colour = stripes > 0.5f ? glm::vec3(0.85f, 0.1f, 0.1f) : glm::vec3(0.95f);
        if (std::abs(across) < half) colour = glm::vec3(0.22f, 0.22f, 0.24f);
        // y grows downwards, so the angle -pi / 2 is at the top of the loop.
        if (std::abs(across) < half && std::abs(angle + kPi * 0.5f) < 0.05f) {
            // The parity of the two cell numbers gives the chequers. Floor keeps cells on either
            // side of across = 0 apart: -0.4 goes to -1 and 0.4 to 0, where a plain cast would
            // make both 0.
            const int cell = static_cast<int>(std::floor(across * 80.0f)) + static_cast<int>(std::floor(angle * 120.0f));
            colour = (cell & 1) ? glm::vec3(0.05f) : glm::vec3(0.95f);
        }
        return colour;
    });
}

// Shares of the height keep the lettering in proportion at any picture size.
struct Words {
    const char* text;
    float size;      ///< share of the picture's height
    float baseline;  ///< share of the picture's height from the top
};

/// A brand's name in white over its line in the accent colour, centred at `x` (share of the width).
void brandLettering(Image& picture, Words name, Words line, float x, glm::vec3 accent) {
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    for (const auto& [words, colour] : {std::pair{name, glm::vec3(1.0f)}, std::pair{line, accent}}) {
        // At a height of 256, a size of 0.30 gives 76 px. No width limit is passed, so long words
        // in a narrow picture run over the edge and are clipped.
        props::drawLettering(picture, words.text, static_cast<int>(h * words.size), w * x, h * words.baseline, colour);
    }
}

/// The energy drink: a can on a violet burst, a lightning bolt behind it.
void voltPicture(Image& picture, bool lettering) {
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    paint(picture, [&](glm::vec2 uv, glm::vec3) {
        const glm::vec2 p{(uv.x - 0.5f) * aspect, uv.y - 0.5f};
        // Fourteen rays, a whole number, so no seam shows at the left where the angle wraps. More
        // than one picture height from the centre the mix factor below turns negative; rgb clamps
        // what falls under zero.
        const float rays = 0.5f + 0.5f * std::sin(std::atan2(p.y, p.x) * 14.0f);
        glm::vec3 colour = glm::mix(glm::vec3(0.20f, 0.05f, 0.35f), glm::vec3(0.42f, 0.12f, 0.65f), rays * (1.0f - glm::length(p)));
        // The bolt: a zig-zag band.
        const float zig = std::abs(std::fmod(uv.y * 3.0f + 10.0f, 1.0f) - 0.5f) * 0.16f;
        // The band's middle swings between 0.62 and 0.70 of the width three times down the
        // picture, and its half width tapers from 0.05 at the top to 0.03 at the bottom.
        if (std::abs(uv.x - 0.62f - zig) < 0.03f + 0.02f * (1.0f - uv.y)) colour = glm::vec3(1.0f, 0.88f, 0.15f);
        // The can: a cylinder lit from the left.
        const glm::vec2 can{(uv.x - 0.30f) / 0.09f, (uv.y - 0.52f) / 0.34f};
        // Inside the can both coordinates run from -1 to 1, so the tests below are shares of its
        // half width and half height.
        if (std::abs(can.x) < 1.0f && std::abs(can.y) < 1.0f) {
            // Brightest at can.x = -0.35 with 1.0, falling to about 0.41 at the right edge, which
            // makes the flat shape look round.
            const float light = 0.55f + 0.45f * std::cos((can.x + 0.35f) * 1.4f);
            colour = glm::vec3(0.75f, 0.95f, 0.20f) * light;
            if (std::abs(can.y) > 0.9f) colour = glm::vec3(0.8f) * light;
            // The label sits slightly above the middle and takes only part of the shading, so its
            // dark colour does not vanish on the far side.
            if (std::abs(can.y + 0.05f) < 0.18f) colour = glm::vec3(0.12f, 0.05f, 0.2f) * (0.6f + 0.4f * light);
        }
        return colour;
    });
    if (lettering) brandLettering(picture, {"VOLT", 0.30f, 0.52f}, {"ENERGY DRINK", 0.09f, 0.68f}, 0.70f, {1.0f, 0.88f, 0.15f});
}

/// The tyre brand: a tyre's sidewall and tread on graphite, a yellow band.
void griplinePicture(Image& picture, bool lettering) {
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    paint(picture, [&](glm::vec2 uv, glm::vec3) {
        glm::vec3 colour = glm::mix(glm::vec3(0.10f), glm::vec3(0.16f), uv.y);
        if (std::abs(uv.y - 0.84f) < 0.035f) colour = glm::vec3(1.0f, 0.78f, 0.05f);
        // Scaling x by the aspect keeps the tyre round; radii are in picture heights.
        const glm::vec2 p{(uv.x - 0.22f) * aspect, uv.y - 0.5f};
        const float r = glm::length(p);
        const float angle = std::atan2(p.y, p.x);
        // From the outside in, each smaller radius paints over the one before, so the order of
        // these tests matters. The tyre also covers the yellow band where they meet.
        if (r < 0.42f) {
            colour = glm::vec3(0.05f);
            if (r > 0.36f && std::sin(angle * 36.0f) > 0.2f) colour = glm::vec3(0.11f);  // tread blocks
            // Five bright spokes, the light swinging between 0.4 and 1.0 around the rim.
            if (r < 0.26f) colour = glm::vec3(0.70f, 0.72f, 0.75f) * (0.7f + 0.3f * std::cos(angle * 5.0f));  // rim
            if (r < 0.07f) colour = glm::vec3(0.25f);
        }
        return colour;
    });
    if (lettering) brandLettering(picture, {"GRIPLINE", 0.22f, 0.50f}, {"TYRES", 0.10f, 0.66f}, 0.68f, {1.0f, 0.78f, 0.05f});
}

// `car` serves both as the advert's name and as the key for findCarDesign, so it must match a car
// design exactly.
struct CarLook {
    const char* car;
    glm::vec3 paint;
    glm::vec3 tone;
};

constexpr CarLook kCarLooks[] = {
    {"Kestrel", {0.80f, 0.08f, 0.12f}, {0.95f, 0.35f, 0.30f}},
    {"Brawler", {0.95f, 0.55f, 0.06f}, {0.95f, 0.70f, 0.30f}},
    {"Monsoon", {0.10f, 0.32f, 0.78f}, {0.35f, 0.60f, 0.95f}},
    {"Wren", {0.18f, 0.70f, 0.40f}, {0.40f, 0.85f, 0.60f}},
    {"Halcyon", {0.92f, 0.92f, 0.95f}, {0.18f, 0.77f, 1.0f}},
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<AdvertArt>& advertArt() {
    static const std::vector<AdvertArt> art{
        {"Kestrel", "KESTREL", "Long bonnet, low roof. In the garage now."},
        {"Brawler", "BRAWLER", "Big engine, bigger smoke."},
        {"Monsoon", "MONSOON", "Four doors, no mercy."},
        {"Wren", "WREN", "Small, light and always sideways."},
        {"Halcyon", "HALCYON", "The wedge. Built to slide."},
        {"Track", "NEW TRACKS", "Buy a circuit in the garage and own every corner."},
        {"Volt", "VOLT ENERGY", "Stay sharp through the night session."},
        {"Gripline", "GRIPLINE TYRES", "Grip when you want it. Smoke when you don't."},
    };
    return art;
}

Image advertPicture(const std::string& name, int width, int height, bool lettering) {
    Image picture = Image::filled(width, height, {0, 0, 0, 255});
    for (const CarLook& look : kCarLooks) {
        if (name != look.car) continue;
        carPicture(picture, look.car, look.paint, look.tone);
        if (lettering) {
            std::string upper = look.car;
            // The unsigned char parameter matters: toupper is undefined for negative values other
            // than EOF, which a plain char can hold.
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            props::drawLettering(picture, upper, height / 6, static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.2f,
                          {1.0f, 1.0f, 1.0f});
        }
        return picture;
    }
    if (name == "Track") {
        trackPicture(picture);
        if (lettering) {
            // The baseline lies a little below the middle, which puts the words in the loop's
            // infield.
            props::drawLettering(picture, "NEW TRACKS", height / 7, static_cast<float>(width) * 0.5f,
                          static_cast<float>(height) * 0.57f, {1.0f, 1.0f, 1.0f});
        }
    } else if (name == "Volt") {
        voltPicture(picture, lettering);
    } else if (name == "Gripline") {
        griplinePicture(picture, lettering);
    } else {
        // Names are compared exactly, case included, so "volt" ends here as well.
        throw std::invalid_argument("no advert picture " + name);
    }
    return picture;
}

}  // namespace content::rewards
