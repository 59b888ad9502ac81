#pragma once
// Words drawn into a picture in DejaVu Sans Bold: the banners' brand names,
// registration numbers on plates.

#include <string>

#include <glm/vec3.hpp>

#include "engine/render/image.hpp"

namespace content::props {

/// Draws `text` `pixelSize` tall, centred on x = centreX with its baseline at
/// y = baseline, blended over the picture in `colour` (sRGB); smaller when it
/// would be wider than `maxWidth` pixels (0: no limit). Bytes outside ASCII
/// draw as the font's missing-glyph box. Throws engine::ui::FontError when the
/// system's font cannot be read.
void drawLettering(engine::render::Image& picture, const std::string& text, int pixelSize, float centreX, float baseline,
                   glm::vec3 colour, float maxWidth = 0.0f);

}  // namespace content::props
