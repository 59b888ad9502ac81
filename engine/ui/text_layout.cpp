/*
 * Turns a UTF-8 string into glyph boxes, line records and a caret position. layoutText cleans the
 * text, has breakLines split it into index ranges, and then walks each range with a pen. Both
 * steps measure through the same Shaper, so the widths used for breaking match the placed glyphs.
 * layoutTextBestFit repeats layoutText at different sizes and chooses by the fits flag.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/utf8.hpp"

namespace engine::ui {
namespace {

constexpr float kSlack = 1e-3f;  // units; a line exactly as wide as the box fits
constexpr float kLargestBestFit = 1000.0f;  // units; bounds the search for hostile settings

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

/// Advances and kerning in units for one font, size and figure style.
class Shaper {
public:
    Shaper(SizedFont& font, float scale, bool tabular) : m_font(font), m_scale(scale), m_tabular(tabular) {}

    float advance(char32_t c) {
        if (m_tabular && isDigit(c)) return m_font.digitAdvance() * m_scale;
        return m_font.glyph(c).advance * m_scale;
    }
    float kern(char32_t left, char32_t right) {
        // Kerning beside a digit would undo the equal digit widths; without it a score going from
        // 11 to 47 keeps its width.
        if (m_tabular && (isDigit(left) || isDigit(right))) return 0.0f;
        return m_font.kerning(left, right) * m_scale;
    }
    float width(const std::u32string& text, std::size_t begin, std::size_t end) {
        float w = 0.0f;
        // The first character gets no kerning, as it has no left neighbour on its line. The pen
        // loop in layoutText follows the same rule.
        for (std::size_t i = begin; i < end; ++i) w += advance(text[i]) + (i > begin ? kern(text[i - 1], text[i]) : 0.0f);
        return w;
    }

private:
    SizedFont& m_font;
    float m_scale;
    bool m_tabular;
};

struct Range {
    std::size_t begin;
    std::size_t end;
};

/// Printable characters and line breaks; tabs read as spaces.
std::u32string clean(std::string_view utf8) {
    std::u32string out;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\t') c = U' ';
        // Carriage returns are dropped with the other control characters, so "\r\n" acts as one
        // line break.
        if (c == U'\n' || (c >= 0x20 && c != 0x7F)) out.push_back(c);
    }
    return out;
}

// Returns half-open ranges that leave out the newline or space a line was broken at. Every
// paragraph yields at least one range, even an empty one, and layoutText relies on that when it
// subtracts 1 from the count.
std::vector<Range> breakLines(const std::u32string& text, Shaper& shaper, bool wrap, float maxWidth) {
    std::vector<Range> lines;
    std::size_t paragraph = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', paragraph);
        const std::size_t end = newline == std::u32string::npos ? text.size() : newline;
        std::size_t lineStart = paragraph;
        std::size_t lastSpace = std::u32string::npos;
        float width = 0.0f;
        for (std::size_t i = paragraph; i < end; ++i) {
            const char32_t c = text[i];
            float w = shaper.advance(c) + (i > lineStart ? shaper.kern(text[i - 1], c) : 0.0f);
            // Spaces may hang past the edge; anything else starts a new line.
            if (wrap && c != U' ' && i > lineStart && width + w > maxWidth + kSlack) {
                // With characters 10 wide and a limit of 45, "aa bbb" overflows at the second b:
                // the line "aa" is stored and the next starts at the first b. A space that opens
                // the line is no use as a break, as it would leave an empty line.
                if (lastSpace != std::u32string::npos && lastSpace > lineStart) {
                    lines.push_back({lineStart, lastSpace});
                    lineStart = lastSpace + 1;
                } else {
                    // The i > lineStart test above ensures at least one character per line, so
                    // even a box narrower than a glyph makes progress.
                    lines.push_back({lineStart, i});
                    lineStart = i;
                }
                lastSpace = std::u32string::npos;
                // Measures the carried-over part afresh, because its first character no longer has
                // kerning to its left.
                width = shaper.width(text, lineStart, i);
                w = shaper.advance(c) + (i > lineStart ? shaper.kern(text[i - 1], c) : 0.0f);
            }
            if (c == U' ') lastSpace = i;
            width += w;
        }
        lines.push_back({lineStart, end});
        if (newline == std::u32string::npos) break;
        paragraph = newline + 1;
    }
    return lines;
}

}  // namespace

TextLayout layoutText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, const Rect& box,
                      float pixelsPerUnit) {
    TextLayout layout;
    // Written as negated comparisons so that NaN is refused as well. The result then has a null
    // font, which Text::draw checks.
    if (!(style.size > 0.0f) || !std::isfinite(style.size) || !(pixelsPerUnit > 0.0f)) return layout;
    SizedFont& font = fonts.font(style.font, style.size * pixelsPerUnit);
    // Uses the pixel size the font really has, not the one asked for. With size 20 and a 30 px
    // font, a 15 px advance becomes 10 units.
    const float scale = style.size / static_cast<float>(font.pixelSize());
    Shaper shaper(font, scale, style.tabularFigures);
    const std::u32string text = clean(utf8);
    const bool wrap = style.wrap && box.size.x > 0.0f;
    const std::vector<Range> ranges = breakLines(text, shaper, wrap, box.size.x);

    const FaceMetrics& m = font.metrics();
    const float ascender = m.ascender * scale;
    const float descender = m.descender * scale;
    const float lineHeight = m.lineHeight * scale * (std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0f);
    layout.font = &font;
    layout.fontSize = style.size;
    layout.caretHeight = ascender - descender;
    // Counts the gaps between lines, not the lines: ascender 16, descender -4 and line height 24
    // give 20 + 48 = 68 for three lines.
    layout.height = ascender - descender + static_cast<float>(ranges.size() - 1) * lineHeight;

    // Depends on TextAnchor's order of three columns per row: LowerCenter is 7, so row 2 and
    // column 1.
    const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
    const float top = row == 0   ? box.max().y
                      : row == 1 ? box.center().y + layout.height * 0.5f
                                 : box.min.y + layout.height;

    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const Range r = ranges[k];
        // Trailing spaces must not shift centred or right-aligned text. The pen loop still runs to
        // r.end, so the caret moves past them.
        std::size_t trimmed = r.end;
        while (trimmed > r.begin && text[trimmed - 1] == U' ') --trimmed;
        TextLine line;
        line.width = shaper.width(text, r.begin, trimmed);
        line.baseline = top - ascender - static_cast<float>(k) * lineHeight;
        line.left = column == 0   ? box.min.x
                    : column == 1 ? box.center().x - line.width * 0.5f
                                  : box.max().x - line.width;
        layout.width = std::max(layout.width, line.width);

        float pen = line.left;
        for (std::size_t i = r.begin; i < r.end; ++i) {
            const char32_t c = text[i];
            if (i > r.begin) pen += shaper.kern(text[i - 1], c);
            const Glyph& g = font.glyph(c);
            const float advance = shaper.advance(c);
            // A tabular digit sits in the middle of its widened cell.
            const float centring = (style.tabularFigures && isDigit(c)) ? (advance - g.advance * scale) * 0.5f : 0.0f;
            if (g.inAtlas) {
                PlacedGlyph placed;
                // The glyph's y offset reaches from the baseline up to the bitmap's top, so its
                // height is taken off to get the bottom: offset 10 and height 12 start 2 below the
                // baseline.
                placed.box.min = {pen + centring + g.offset.x * scale, line.baseline + (g.offset.y - g.size.y) * scale};
                placed.box.size = g.size * scale;
                placed.atlasPosition = g.atlasPosition;
                placed.atlasSize = g.size;
                layout.glyphs.push_back(placed);
            }
            pen += advance;
        }
        // Overwritten for each line, so the last line's end remains. Empty text leaves the caret
        // at the aligned start of its single line.
        layout.caret = {pen, line.baseline + descender};
        layout.lines.push_back(line);
    }
    // Width is not tested when wrapping, since breakLines has already kept the lines to the box.
    layout.fits = layout.height <= box.size.y + kSlack && (wrap || layout.width <= box.size.x + kSlack);
    return layout;
}

TextLayout layoutTextBestFit(FontLibrary& fonts, std::string_view utf8, TextStyle style, const Rect& box,
                             float pixelsPerUnit, float minSize, float maxSize) {
    // Rounds the lower limit up and the upper one down to stay within the request: 10.5 to 20.7
    // searches 11 to 20. The upper limit is never below the lower.
    const float low = std::isfinite(minSize) ? std::clamp(std::ceil(minSize), 1.0f, kLargestBestFit) : 1.0f;
    const float high = std::isfinite(maxSize) ? std::clamp(std::floor(maxSize), low, kLargestBestFit) : low;
    auto at = [&](float size) {
        style.size = size;
        return layoutText(fonts, utf8, style, box, pixelsPerUnit);
    };
    // Whole sizes only: binary search for the largest that fits.
    int lo = static_cast<int>(low);
    int hi = static_cast<int>(high);
    // The smallest size is tried first and returned even when it overflows, as nothing smaller is
    // allowed.
    TextLayout best = at(static_cast<float>(lo));
    if (!best.fits) return best;
    while (lo < hi) {
        // best is always the layout at lo, and it fits. Rounding mid up is what ends the loop:
        // with lo 10 and hi 11, rounding down would try 10 forever.
        const int mid = (lo + hi + 1) / 2;
        TextLayout candidate = at(static_cast<float>(mid));
        if (candidate.fits) {
            lo = mid;
            best = std::move(candidate);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine::ui
