/*
 * Blends a line of text into a picture in two passes. The first renders the glyphs and records
 * each one's pen position from zero, which also gives the total width; the second moves the line
 * to its centre and mixes the glyphs in by their coverage. Centring needs the width, so no pixel
 * can be drawn during the first pass. The font file is read anew on each call.
 */
#include "content/rewards/lettering.hpp"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ui/font_library.hpp"
#include "engine/ui/freetype_face.hpp"

namespace content::rewards {
namespace {

std::shared_ptr<const std::vector<std::uint8_t>> boldFontBytes() {
    const auto path = engine::ui::FontFiles::system().sansBold;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::ui::FontError("cannot read " + path.string());
    return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
}

}  // namespace

void drawLettering(engine::render::Image& picture, const std::string& text, int pixelSize, float centreX, float baseline,
                   glm::vec3 colour) {
    const engine::ui::FreeTypeFace face(boldFontBytes(), "DejaVuSans-Bold", pixelSize);
    std::vector<engine::ui::RasterGlyph> glyphs;
    float width = 0.0f;
    std::uint32_t previous = 0;
    std::vector<float> pens;
    for (char c : text) {
        // Without the cast, a char above 127 could turn negative and become a huge code. Each byte
        // is looked up as a character of its own.
        const std::uint32_t index = face.glyphIndex(static_cast<unsigned char>(c));
        // Kerning needs a glyph before this one; index 0, the font's missing glyph, counts as
        // none. It is added before the pen is stored, so it shifts this glyph and all later ones.
        if (previous) width += face.kerning(previous, index);
        pens.push_back(width);
        glyphs.push_back(face.render(index));
        width += glyphs.back().advance;
        previous = index;
    }
    const float left = centreX - width * 0.5f;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        const engine::ui::RasterGlyph& glyph = glyphs[g];
        const int x0 = static_cast<int>(left + pens[g]) + glyph.left;
        // top counts upwards from the baseline while rows count downwards: baseline 100 and top 30
        // start the glyph at row 70.
        const int y0 = static_cast<int>(baseline) - glyph.top;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const int px = x0 + x;
                const int py = y0 + y;
                // Tested for each pixel, so text wider than the picture is cut at the edges.
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                const float cover = glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] / 255.0f;
                if (cover <= 0.0f) continue;
                const glm::u8vec4 under = picture.at(px, py);
                const auto mix = [&](std::uint8_t base, float over) {
                    // Moves from the old value towards the new one by the coverage: 100 under
                    // white at half coverage gives 177.
                    return static_cast<std::uint8_t>(base + (over * 255.0f - base) * cover);
                };
                picture.set(px, py, {mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b), 255});
            }
        }
    }
}

}  // namespace content::rewards
