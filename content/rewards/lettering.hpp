#pragma once
// Words drawn into a picture in DejaVu Sans Bold, for the banners' brand names.

#include <string>

#include <glm/vec3.hpp>

#include "engine/render/image.hpp"

namespace content::rewards {

/// Draws `text` (ASCII) `pixelSize` tall, centred on x = centreX with its
/// baseline at y = baseline, blended over the picture in `colour` (sRGB).
/// Throws engine::ui::FontError when the system's font cannot be read.
void drawLettering(engine::render::Image& picture, const std::string& text, int pixelSize, float centreX, float baseline,
                   glm::vec3 colour);

}  // namespace content::rewards
