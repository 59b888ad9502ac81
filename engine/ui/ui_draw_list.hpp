#pragma once
// What the interface draws this frame: a flat list of quads in screen pixels,
// back to front. Nothing here knows about a GPU; the renderer draws each quad
// as its shape (a signed-distance test in the quad's own frame), textured or
// not, with straight alpha blending. shape_coverage.hpp gives the exact
// coverage of every shape as a CPU reference for the shader.
//
// Screen pixels: origin at the bottom left of the window, x right, y up,
// the window's drawable size in `screenSize`. Colours are sRGB-encoded as
// the scene files write them (#10131A at 80 %: 0.063, 0.075, 0.102, 0.8);
// atlas coverage is linear.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine::ui {

class GlyphAtlas;

enum class QuadShape : std::uint8_t {
    Rectangle,         // the whole quad
    RoundedRectangle,  // corners rounded by cornerRadius
    Ellipse,           // the ellipse inscribed in the quad
    Ring,              // the inscribed ellipse minus the ellipse ringThickness inside it
};

enum class QuadFill : std::uint8_t {
    None,        // the whole shape
    Horizontal,  // the part left of fillAmount × width (from the quad's left edge)
    Vertical,    // the part below fillAmount × height (from the quad's bottom edge)
    Radial,      // the sector of fillAmount × 360° from fillStart, turning by fillClockwise
};

enum class QuadTexture : std::uint8_t {
    None,        // flat colour
    GlyphAtlas,  // coverage from atlases[textureIndex] (one byte a pixel) times colour
    Sprite,      // sprites[textureIndex] (an image asset path) times colour
};

struct UiQuad {
    Vec2 center{0.0f};      // px
    Vec2 size{0.0f};        // px, before rotation
    float rotation = 0.0f;  // radians, counter-clockwise about the centre
    Color color;            // straight alpha, every canvas group's alpha already applied

    QuadShape shape = QuadShape::Rectangle;
    float cornerRadius = 0.0f;   // px, RoundedRectangle; at most half the shorter side
    float ringThickness = 0.0f;  // px, Ring
    /// A band this wide (px) just inside the shape's outline, in edgeColor
    /// over the fill; none when edgeWidth is 0 or edgeColor is transparent.
    float edgeWidth = 0.0f;
    Color edgeColor{0.0f, 0.0f, 0.0f, 0.0f};

    QuadFill fill = QuadFill::None;
    float fillAmount = 1.0f;  // 0..1
    float fillStart = 0.0f;   // radians from the quad's +x axis, counter-clockwise (Radial)
    bool fillClockwise = true;

    QuadTexture texture = QuadTexture::None;
    std::uint32_t textureIndex = 0;
    /// Texture coordinates at the quad's top-left and bottom-right corners,
    /// 0..1, v running down the image's rows.
    Vec2 uvTopLeft{0.0f, 0.0f};
    Vec2 uvBottomRight{1.0f, 1.0f};

    /// When set, only the part inside clipRect (screen px, axis-aligned) is
    /// drawn: what a scroll view's mask leaves visible.
    bool clipped = false;
    Rect clipRect;
};

class UiDrawList {
public:
    Vec2 screenSize{0.0f};
    std::vector<UiQuad> quads;  // back to front
    /// Atlases that GlyphAtlas quads read; each stays alive as long as the
    /// FontLibrary. Upload again when its revision() changes.
    std::vector<const GlyphAtlas*> atlases;
    /// Image asset paths that Sprite quads read, as scene files write them
    /// (relative to the content folder).
    std::vector<std::string> sprites;

    void clear();
    std::uint32_t atlasIndex(const GlyphAtlas& atlas);
    std::uint32_t spriteIndex(const std::string& path);

    /// Adds a glyph quad whose texture coordinates are atlas pixels; they
    /// become 0..1 in finish(), once no atlas can grow any more this frame.
    void addGlyph(UiQuad quad, const GlyphAtlas& atlas);
    /// Clips the quads from index `first` on to `clip` (px) and drops those
    /// it hides entirely (a long list scrolled far is not sent to the GPU).
    void clip(std::size_t first, const Rect& clip);
    void finish();

private:
    std::vector<std::size_t> m_pixelUvQuads;
};

}  // namespace engine::ui
