/*
 * Opens the font library on first use, rasterises printable ASCII for both styles, and turns each
 * style's glyph atlas into a texture that is kept until the atlas's revision changes. texture()
 * calls library() itself, so either may come first.
 */
#include "engine/render/components/world_text_fonts.hpp"

#include "engine/core/log.hpp"

namespace engine::render {
namespace {

constexpr ui::FontStyle kStyles[] = {ui::FontStyle::Sans, ui::FontStyle::SansBold};

/// White with the glyphs' coverage as alpha: the material's colour tints it.
std::shared_ptr<const Texture> atlasTexture(const ui::GlyphAtlas& atlas) {
    Image image = Image::filled(atlas.width(), atlas.height(), {255, 255, 255, 0});
    const std::vector<std::uint8_t>& coverage = atlas.pixels();
    // Only the alpha byte is written: coverage[5] goes to pixels[23]. The colour stays white at
    // zero coverage too, so filtering does not darken glyph edges.
    for (std::size_t i = 0; i < coverage.size(); ++i) image.pixels[i * 4 + 3] = coverage[i];
    auto texture = std::make_shared<Texture>();
    texture->image = std::move(image);
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

}  // namespace

WorldTextFonts::WorldTextFonts() = default;
WorldTextFonts::~WorldTextFonts() = default;

ui::FontLibrary* WorldTextFonts::library() {
    // A failed open is remembered, so the error is logged once and later calls return null without
    // trying again.
    if (m_library || m_failed) return m_library.get();
    try {
        m_library = std::make_unique<ui::FontLibrary>();
    } catch (const std::exception& e) {
        m_failed = true;
        log::error("render: 3D texts are not drawn: {}", e.what());
        return nullptr;
    }
    for (ui::FontStyle style : kStyles) {
        ui::SizedFont& font = m_library->font(style, static_cast<float>(kPixelSize));
        for (char32_t c = 0x21; c < 0x7F; ++c) font.glyph(c);
    }
    return m_library.get();
}

std::shared_ptr<const Texture> WorldTextFonts::texture(ui::FontStyle style) {
    ui::FontLibrary* fonts = library();
    if (!fonts) return nullptr;
    const ui::GlyphAtlas& atlas = fonts->font(style, static_cast<float>(kPixelSize)).atlas();
    StyleTexture& entry = m_textures[style == ui::FontStyle::Sans ? 0 : 1];
    if (!entry.texture || entry.revision != atlas.revision()) {
        // A new object replaces the old one, so TextMesh::sync sees a different pointer and
        // recomputes its uv scale.
        entry.texture = atlasTexture(atlas);
        entry.revision = atlas.revision();
    }
    return entry.texture;
}

}  // namespace engine::render
