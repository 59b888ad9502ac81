#pragma once
// The fonts that 3D texts are drawn with: the interface's font library (its
// FreeType faces and glyph atlases, see engine/ui/font_library.hpp) at one
// rasterised size, and each atlas as a texture the renderer can sample.
//
// One texture per font style is shared by every text of that style, so a
// text is one mesh and one draw. Printable ASCII is rasterised up front, so
// labels made of digits and letters never change the atlas during play; a
// character outside it grows the atlas once and the texture is remade.
//
// The fonts are opened on first use; a missing font file is logged once and
// texts then draw nothing.

#include <cstdint>
#include <memory>

#include "engine/render/texture.hpp"
#include "engine/ui/font_library.hpp"

namespace engine::render {

class WorldTextFonts {
public:
    /// px of a text's em in the atlas: sharp up close, mip-mapped at a distance.
    static constexpr int kPixelSize = 64;

    WorldTextFonts();
    ~WorldTextFonts();
    WorldTextFonts(const WorldTextFonts&) = delete;
    WorldTextFonts& operator=(const WorldTextFonts&) = delete;

    /// Null when the font files cannot be read.
    ui::FontLibrary* library();
    /// The atlas of `style` as a texture, remade when glyphs were added
    /// since the last call; null without fonts.
    std::shared_ptr<const Texture> texture(ui::FontStyle style);

private:
    struct StyleTexture {
        std::shared_ptr<const Texture> texture;
        std::uint64_t revision = 0;
    };

    std::unique_ptr<ui::FontLibrary> m_library;
    bool m_failed = false;
    StyleTexture m_textures[2];
};

}  // namespace engine::render
