#pragma once
// A CPU picture holding the rasterised glyphs of one font at one pixel size.
// One byte a pixel (coverage 0..255), rows top to bottom. Glyphs are packed
// on shelves; when the atlas is full it grows downwards, so a glyph keeps its
// pixel position for the atlas's whole life (normalised coordinates do not:
// read them after the frame's text is laid out).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::ui {

class GlyphAtlas {
public:
    static constexpr int kMaxHeight = 4096;  // px; a bigger atlas means a text that is not a game's

    explicit GlyphAtlas(int width, int initialHeight);

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// width × height coverage bytes, rows top to bottom.
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    /// Changes whenever pixels change, so the renderer knows to upload again.
    std::uint64_t revision() const { return m_revision; }

    /// Copies a width × height coverage bitmap (rows top to bottom) into free
    /// space and returns its top-left pixel; nullopt when even the largest
    /// atlas has no room left.
    std::optional<Vec2> insert(int width, int height, const std::uint8_t* coverage);

private:
    static constexpr int kPadding = 1;  // px between glyphs, so filtering never reads a neighbour

    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };
    bool grow();

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::vector<Shelf> m_shelves;
    std::uint64_t m_revision = 1;
};

}  // namespace engine::ui
