/*
 * Draws a string as one quad per visible glyph. draw gets glyph boxes in widget units from layout,
 * lets quadFor place them, then sets colour and atlas coordinates. layout keeps its last result in
 * m_cached together with the inputs that produced it.
 */
#include "engine/ui/text.hpp"

#include <cmath>

namespace engine::ui {
namespace {

// A new TextStyle field that affects the layout must be compared here too, or a change to it would
// keep the old layout.
bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.size == b.size && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.tabularFigures == b.tabularFigures;
}

}  // namespace

void Text::reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize)
        .field("tabularFigures", &Text::tabularFigures);
}

// The returned reference points into m_cached, so it is valid only until a later call replaces the
// entry. Colour is not among the compared inputs because draw applies it.
const TextLayout& Text::layout(FontLibrary& fonts, const Rect& box, float pixelsPerUnit) {
    const TextStyle style{font, fontSize, alignment, wrap, lineSpacing, tabularFigures};
    if (m_cached && m_cached->fonts == &fonts && m_cached->text == text && sameStyle(m_cached->style, style) && m_cached->bestFit == bestFit &&
        m_cached->minSize == minSize && m_cached->maxSize == maxSize && m_cached->box == box &&
        m_cached->pixelsPerUnit == pixelsPerUnit) {
        return m_cached->layout;
    }
    TextLayout fresh = bestFit ? layoutTextBestFit(fonts, text, style, box, pixelsPerUnit, minSize, maxSize)
                               : layoutText(fonts, text, style, box, pixelsPerUnit);
    m_cached = Cached{&fonts, text, style, bestFit, minSize, maxSize, box, pixelsPerUnit, std::move(fresh)};
    return m_cached->layout;
}

void Text::draw(UiDrawList& list, FontLibrary& fonts, const GraphicPlacement& placement) {
    const float alpha = color.a * placement.alpha;
    // Runs before the visibility test, so lastLayout stays current even for fully transparent
    // text.
    const TextLayout& laid = layout(fonts, placement.rect, placement.pixelsPerUnit);
    // The font is null when layoutText refused the size or the scale.
    if (alpha <= 0.0f || !laid.font) return;
    const Affine2& m = placement.screenFromLocal;
    // Unturned text lands on whole pixels, which keeps small sizes sharp.
    const bool snap = std::abs(m.xAxis.y) < 1e-6f && std::abs(m.yAxis.x) < 1e-6f;
    for (const PlacedGlyph& g : laid.glyphs) {
        UiQuad q = quadFor(g.box, placement);
        if (snap) {
            // Rounds the corner rather than the centre, since a quad of odd width has its centre
            // on a half pixel: 7 px wide with its left edge at 10.3 moves to 10, with the centre
            // at 13.5.
            const Vec2 topLeft = q.center + Vec2{-q.size.x, q.size.y} * 0.5f;
            q.center = glm::round(topLeft) + Vec2{q.size.x, -q.size.y} * 0.5f;
        }
        q.color = {color.r, color.g, color.b, alpha};
        q.uvTopLeft = g.atlasPosition;
        q.uvBottomRight = g.atlasPosition + g.atlasSize;
        list.addGlyph(q, laid.font->atlas());
    }
}

}  // namespace engine::ui
