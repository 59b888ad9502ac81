/*
 * Gathers a frame's quads and the atlas and sprite tables they index. Glyph quads arrive with
 * pixel coordinates, which finish() scales, so a frame runs clear(), then the additions, then
 * finish().
 */
#include "engine/ui/ui_draw_list.hpp"

#include <algorithm>

#include "engine/ui/glyph_atlas.hpp"

namespace engine::ui {

void UiDrawList::clear() {
    quads.clear();
    atlases.clear();
    sprites.clear();
    m_pixelUvQuads.clear();
}

std::uint32_t UiDrawList::atlasIndex(const GlyphAtlas& atlas) {
    auto it = std::find(atlases.begin(), atlases.end(), &atlas);
    if (it == atlases.end()) it = atlases.insert(atlases.end(), &atlas);
    return static_cast<std::uint32_t>(it - atlases.begin());
}

std::uint32_t UiDrawList::spriteIndex(const std::string& path) {
    // A path already listed keeps its index, so quads sharing an image share one entry.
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

void UiDrawList::finish() {
    for (std::size_t i : m_pixelUvQuads) {
        UiQuad& q = quads[i];
        const GlyphAtlas& atlas = *atlases[q.textureIndex];
        // The size is read now because an atlas may have grown since the glyph was added: pixel 64
        // is 0.25 across 256 pixels but 0.125 across 512.
        const Vec2 size{static_cast<float>(atlas.width()), static_cast<float>(atlas.height())};
        q.uvTopLeft /= size;
        q.uvBottomRight /= size;
    }
    // Emptied so that a second finish() does not divide the same coordinates again.
    m_pixelUvQuads.clear();
}

}  // namespace engine::ui
