#pragma once
// The pictures of our house adverts and of the banners in the levels, made
// by code: each of the game's cars rendered in three-quarter view on a
// coloured backdrop (a small software rasteriser, so that the pictures exist
// before any window does), a track seen from above, and two fictional brands
// (the "Volt" energy drink and "Gripline" tyres). Captions are not baked in:
// the advert overlay writes them with the interface's fonts; banners have
// the name lettered into the picture.

#include <string>
#include <vector>

#include "engine/render/image.hpp"

namespace content::rewards {

struct AdvertArt {
    std::string name;      ///< file and asset name: "Kestrel", "Track", "Volt", "Gripline"
    std::string headline;  ///< the advert's caption
    std::string line;      ///< its second line
};

/// Every picture, cars first in the garage's order.
const std::vector<AdvertArt>& advertArt();

/// The picture named `name` (one of advertArt()), width × height pixels, with
/// its name lettered across it for a banner; throws std::invalid_argument for
/// an unknown name.
engine::render::Image advertPicture(const std::string& name, int width, int height, bool lettering);

}  // namespace content::rewards
