#pragma once
// Lays a string out in a box: line breaks at '\n', greedy wrapping at spaces
// (a word longer than the line is broken between characters), alignment in
// both directions, tabular figures. Positions are in the widget's own units
// (canvas units, y up); `pixelsPerUnit` only picks the rasterised size.

#include <string_view>
#include <vector>

#include "engine/ui/enum_field.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct TextStyle {
    FontStyle font = FontStyle::Sans;
    float size = 20.0f;  // units from one em to the next (the font's pixel size at scale 1)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // false: lines run past the box's right edge
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool tabularFigures = true;
};

struct PlacedGlyph {
    Rect box;  // units, where the glyph's bitmap goes
    Vec2 atlasPosition{0.0f};  // px, top-left in the atlas
    Vec2 atlasSize{0.0f};      // px
};

struct TextLine {
    float width = 0.0f;     // units, trailing spaces left out
    float baseline = 0.0f;  // units, y of the baseline
    float left = 0.0f;      // units, x where the line starts
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // drawable glyphs only (no blanks)
    std::vector<TextLine> lines;
    const SizedFont* font = nullptr;  // whose atlas the glyphs are in
    float fontSize = 0.0f;  // units; differs from the style's with best fit
    float height = 0.0f;    // units from the first line's ascender to the last one's descender
    float width = 0.0f;     // units, the widest line
    Vec2 caret{0.0f};          // units, the bottom of a caret after the last character
    float caretHeight = 0.0f;  // units, the font's descender to its ascender
    /// The text stays inside the box (vertically, and horizontally when not wrapping).
    bool fits = true;
};

TextLayout layoutText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, const Rect& box,
                      float pixelsPerUnit);

/// The largest whole size between `minSize` and `maxSize` at which the text fits
/// the box, or `minSize` when none does.
TextLayout layoutTextBestFit(FontLibrary& fonts, std::string_view utf8, TextStyle style, const Rect& box,
                             float pixelsPerUnit, float minSize, float maxSize);

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::TextAnchor> {
    static constexpr const char* kTypeName = "TextAnchor";
    static constexpr std::array<std::pair<ui::TextAnchor, std::string_view>, 9> kNames{{
        {ui::TextAnchor::UpperLeft, "UpperLeft"},
        {ui::TextAnchor::UpperCenter, "UpperCenter"},
        {ui::TextAnchor::UpperRight, "UpperRight"},
        {ui::TextAnchor::MiddleLeft, "MiddleLeft"},
        {ui::TextAnchor::MiddleCenter, "MiddleCenter"},
        {ui::TextAnchor::MiddleRight, "MiddleRight"},
        {ui::TextAnchor::LowerLeft, "LowerLeft"},
        {ui::TextAnchor::LowerCenter, "LowerCenter"},
        {ui::TextAnchor::LowerRight, "LowerRight"},
    }};
};
}  // namespace engine
