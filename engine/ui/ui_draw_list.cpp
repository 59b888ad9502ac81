/*
 * Collects a frame's quads and keeps the side lists they refer to by index. Glyph quads go in with
 * atlas pixels as texture coordinates, and their positions are remembered until finish() divides
 * them by the final atlas size. clip() removes quads in between, so it has to renumber those
 * remembered positions.
 */
#include "engine/ui/ui_draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/glyph_atlas.hpp"

namespace engine::ui {

void UiDrawList::clear() {
    quads.clear();
    atlases.clear();
    sprites.clear();
    m_pixelUvQuads.clear();
}

// Entries are appended and never reordered before clear(), so an index already stored in a quad
// stays valid.
std::uint32_t UiDrawList::atlasIndex(const GlyphAtlas& atlas) {
    auto it = std::find(atlases.begin(), atlases.end(), &atlas);
    if (it == atlases.end()) it = atlases.insert(atlases.end(), &atlas);
    return static_cast<std::uint32_t>(it - atlases.begin());
}

std::uint32_t UiDrawList::spriteIndex(const std::string& path) {
    auto it = std::find(sprites.begin(), sprites.end(), path);
    if (it == sprites.end()) it = sprites.insert(sprites.end(), path);
    return static_cast<std::uint32_t>(it - sprites.begin());
}

void UiDrawList::addGlyph(UiQuad quad, const GlyphAtlas& atlas) {
    quad.texture = QuadTexture::GlyphAtlas;
    quad.textureIndex = atlasIndex(atlas);
    m_pixelUvQuads.push_back(quads.size());
    quads.push_back(quad);
}

namespace {

bool showsInClip(const UiQuad& q) {
    // Half extents of the box around the rotated quad: 100 by 20 turned by 90 degrees gives 10 by
    // 50.
    const float c = std::abs(std::cos(q.rotation));
    const float s = std::abs(std::sin(q.rotation));
    const Vec2 half = Vec2{c * q.size.x + s * q.size.y, s * q.size.x + c * q.size.y} * 0.5f;
    const Vec2 low = q.center - half;
    const Vec2 high = q.center + half;
    const Rect& r = q.clipRect;
    return r.size.x > 0.0f && r.size.y > 0.0f && high.x > r.min.x && high.y > r.min.y && low.x < r.max().x &&
           low.y < r.max().y;
}

}  // namespace

void UiDrawList::clip(std::size_t first, const Rect& clip) {
    // Where each kept quad moves to; glyph quads waiting for finish() follow theirs.
    constexpr std::size_t kDropped = ~std::size_t{0};
    std::vector<std::size_t> moved(quads.size() - std::min(first, quads.size()), kDropped);
    std::size_t kept = first;
    // Kept quads slide down over dropped ones in their old order, which is the drawing order. With
    // `first` 2 and quad 3 of 2, 3, 4 hidden, quad 4 moves to 3, and a pending glyph entry 4
    // becomes 3 as well.
    for (std::size_t i = first; i < quads.size(); ++i) {
        quads[i].clipped = true;
        quads[i].clipRect = clip;
        if (!showsInClip(quads[i])) continue;
        moved[i - first] = kept;
        quads[kept++] = quads[i];
    }
    quads.resize(kept);
    std::vector<std::size_t> pending;
    for (std::size_t i : m_pixelUvQuads) {
        if (i < first) {
            pending.push_back(i);
        } else if (moved[i - first] != kDropped) {
            pending.push_back(moved[i - first]);
        }
    }
    m_pixelUvQuads = std::move(pending);
}

void UiDrawList::finish() {
    for (std::size_t i : m_pixelUvQuads) {
        UiQuad& q = quads[i];
        const GlyphAtlas& atlas = *atlases[q.textureIndex];
        const Vec2 size{static_cast<float>(atlas.width()), static_cast<float>(atlas.height())};
        q.uvTopLeft /= size;
        q.uvBottomRight /= size;
    }
    // Emptied so that a second finish() cannot divide the same coordinates again.
    m_pixelUvQuads.clear();
}

}  // namespace engine::ui
