#include "engine/ui/glyph_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace engine::ui {

GlyphAtlas::GlyphAtlas(int width, int initialHeight)
    : m_width(width),
      m_height(initialHeight),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(initialHeight), 0) {}

bool GlyphAtlas::grow() {
    if (m_height * 2 > kMaxHeight) return false;
    m_height *= 2;
    // Rows run top to bottom: new rows go at the end, old glyphs stay in place.
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    return true;
}

std::optional<Vec2> GlyphAtlas::insert(int width, int height, const std::uint8_t* coverage) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > m_width) return std::nullopt;

    Shelf* target = nullptr;
    for (Shelf& shelf : m_shelves) {
        // A shelf takes glyphs up to its height, and not much shorter ones,
        // so that small glyphs do not waste tall shelves.
        if (h <= shelf.height && h * 4 >= shelf.height * 3 - 4 && shelf.usedWidth + w <= m_width) {
            target = &shelf;
            break;
        }
    }
    if (!target) {
        const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
        while (top + h > m_height) {
            if (!grow()) return std::nullopt;
        }
        m_shelves.push_back({top, h, 0});
        target = &m_shelves.back();
    }
    const int x = target->usedWidth;
    const int y = target->y;
    target->usedWidth += w;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&m_pixels[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(m_width) +
                              static_cast<std::size_t>(x)],
                    coverage + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width));
    }
    ++m_revision;
    return Vec2{static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace engine::ui
