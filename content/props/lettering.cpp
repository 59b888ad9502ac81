/*
 * Sets one line of text in a bold sans face and blends it into an image. Each call reads the font
 * file, lays the text out into rendered glyphs with their pen positions, and lays it out again at
 * a smaller size when the first result is too wide. The glyphs' coverage then mixes the colour
 * into the picture pixel by pixel.
 */
#include "content/props/lettering.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ui/font_library.hpp"
#include "engine/ui/freetype_face.hpp"

namespace content::props {
namespace {

// Shared ownership lets drawLettering build a second, smaller face from the same bytes without
// reading the file again.
std::shared_ptr<const std::vector<std::uint8_t>> boldFontBytes() {
    const auto path = engine::ui::FontFiles::system().sansBold;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::ui::FontError("cannot read " + path.string());
    return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
}


struct Line {
    std::vector<engine::ui::RasterGlyph> glyphs;
    std::vector<float> pens;  ///< px from the line's start to each glyph's pen
    float width = 0.0f;       ///< px
};

Line layOut(const engine::ui::FreeTypeFace& face, const std::string& text) {
    Line line;
    std::uint32_t previous = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up take glyph 0, the missing glyph, so a two-byte UTF-8 character shows
        // as two boxes.
        const std::uint32_t index = byte < 0x80 ? face.glyphIndex(byte) : 0;
        // Zero stands both for the start of the line and for a missing glyph, so neither kerns
        // with what follows.
        if (previous) line.width += face.kerning(previous, index);
        line.pens.push_back(line.width);
        line.glyphs.push_back(face.render(index));
        line.width += line.glyphs.back().advance;
        previous = index;
    }
    return line;
}

}  // namespace

void drawLettering(engine::render::Image& picture, const std::string& text, int pixelSize, float centreX, float baseline,
                   glm::vec3 colour, float maxWidth) {
    const auto bytes = boldFontBytes();
    Line line = layOut(engine::ui::FreeTypeFace(bytes, "DejaVuSans-Bold", pixelSize), text);
    if (maxWidth > 0.0f && line.width > maxWidth) {
        // Width is taken as proportional to size: 46 px text that came out 300 px wide with a
        // limit of 224 is set again at 34 px. The floor of 4 px wins over the limit for very long
        // text.
        const int fitted = std::max(4, static_cast<int>(static_cast<float>(pixelSize) * maxWidth / line.width));
        line = layOut(engine::ui::FreeTypeFace(bytes, "DejaVuSans-Bold", fitted), text);
    }
    const std::vector<engine::ui::RasterGlyph>& glyphs = line.glyphs;
    const std::vector<float>& pens = line.pens;
    const float width = line.width;
    const float left = centreX - width * 0.5f;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        const engine::ui::RasterGlyph& glyph = glyphs[g];
        const int x0 = static_cast<int>(left + pens[g]) + glyph.left;
        // Picture rows count downwards, so the glyph's rise above the baseline is subtracted.
        const int y0 = static_cast<int>(baseline) - glyph.top;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const int px = x0 + x;
                const int py = y0 + y;
                // Clipping pixel by pixel lets text run over any edge of the picture.
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                const float cover = glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] / 255.0f;
                if (cover <= 0.0f) continue;
                const glm::u8vec4 under = picture.at(px, py);
                const auto mix = [&](std::uint8_t base, float over) {
                    // Colour parts must lie in 0..1 for the result to fit a byte. With base 237,
                    // over 0.08 and cover 0.5 the sum is 128.7, stored as 128.
                    return static_cast<std::uint8_t>(base + (over * 255.0f - base) * cover);
                };
                picture.set(px, py, {mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b), 255});
            }
        }
    }
}

}  // namespace content::props
