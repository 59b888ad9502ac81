/*
 * Makes number plate pictures from the registration number that ends an asset path. The registered
 * loader cuts the prefix off the path, has plateImage draw the frame and then the number, and
 * wraps the picture in a texture asset. A font failure leaves it as an asset error that names the
 * path.
 */
#include "content/props/plate_textures.hpp"

#include <algorithm>
#include <cmath>

#include "content/props/lettering.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/ui/freetype_face.hpp"

namespace content::props {
namespace {

// Both directions come to about 492 px per metre, so the lettering is not stretched on the plate.
constexpr int kWidth = 256;  // px across 0.52 m
constexpr int kHeight = 64;  // px across 0.13 m
constexpr int kFrame = 5;    // px from the edge to the frame line
constexpr int kLine = 3;     // px, frame line width

}  // namespace

engine::render::Image plateImage(const std::string& number) {
    engine::render::Image image = engine::render::Image::filled(kWidth, kHeight, {237, 237, 224, 255});
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Distance in pixels to the nearest edge, 0 on the border itself; the frame takes
            // distances 5, 6 and 7.
            const int edge = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y});
            if (edge >= kFrame && edge < kFrame + kLine) image.set(x, y, {20, 20, 26, 255});
        }
    }
    // The baseline falls at row 48. The width limit is 256 - 4 * 8 = 224 px, which leaves 16 px at
    // either side, 8 of them clear inside the frame.
    drawLettering(image, number, 46, kWidth * 0.5f, kHeight * 0.5f + 16.0f, {0.08f, 0.08f, 0.1f},
                  static_cast<float>(kWidth - 4 * (kFrame + kLine)));
    return image;
}

void registerPlateTextures(engine::AssetLibrary& assets) {
    assets.addLoader(
        engine::render::TextureAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            try {
                return std::make_shared<engine::render::TextureAsset>(engine::render::makeTexture(
                    plateImage(std::string(path.substr(std::string_view(kPlateTexturePrefix).size()))),
                    engine::render::TextureWrap::Clamp));
            } catch (const engine::ui::FontError& error) {
                throw engine::AssetError(std::string(path) + ": " + error.what());
            }
        },
        kPlateTexturePrefix);
}

}  // namespace content::props
