/*
 * Turns an image's settings into a single quad appended to the draw list, and tests pointers
 * against its shape. Drawing first drops what would be invisible, then converts lengths from units
 * to pixels, and last picks shape, fill and texture. Non-finite settings are replaced along the
 * way, so they do not reach the quad through the lengths, the fill amount or the start angle.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("shape", &Image::shape)
        .field("cornerRadius", &Image::cornerRadius)
        .field("ringThickness", &Image::ringThickness)
        .field("edgeWidth", &Image::edgeWidth)
        .field("edgeColor", &Image::edgeColor)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
}

bool Image::hits(const Rect& rect, Vec2 local) const {
    if (shape != ImageShape::Circle && shape != ImageShape::Ring) return Graphic::hits(rect, local);
    const Vec2 half = rect.size * 0.5f;
    // Guards the division below; an empty or NaN-sized rectangle is never hit.
    if (!(half.x > 0.0f) || !(half.y > 0.0f)) return false;
    // Dividing by the half size maps the ellipse to the unit circle. In a 200 by 100 rectangle, a
    // point 90 right and 40 up of the centre becomes (0.9, 0.8), whose squared length 1.45 is a
    // miss.
    const Vec2 p = (local - rect.center()) / half;
    return glm::dot(p, p) <= 1.0f;
}

void Image::draw(UiDrawList& list, FontLibrary&, const GraphicPlacement& placement) {
    // The finite check comes first because std::clamp passes NaN through.
    const float fill = std::clamp(finiteOr(fillAmount, 1.0f), 0.0f, 1.0f);
    const float alpha = color.a * placement.alpha;
    const float edgeAlpha = edgeColor.a * placement.alpha;
    // A transparent body may still have a visible edge, so both alphas must be gone to skip; a
    // zero fill counts only when a fill method is set.
    if ((alpha <= 0.0f && edgeAlpha <= 0.0f) || (fillMethod != FillMethod::None && fill <= 0.0f)) return;

    UiQuad q = quadFor(placement.rect, placement);
    if (!(q.size.x > 0.0f) || !(q.size.y > 0.0f)) return;
    const Vec2 axisScale = placement.screenFromLocal.axisScale();
    // Under uneven scaling the smaller factor applies to every thickness and radius: scales of 2
    // and 3 make a 1 unit edge 2 px wide.
    const float unitsToPixels = std::min(axisScale.x, axisScale.y);
    q.color = {color.r, color.g, color.b, alpha};
    q.edgeColor = {edgeColor.r, edgeColor.g, edgeColor.b, edgeAlpha};
    q.edgeWidth = std::max(0.0f, finiteOr(edgeWidth, 0.0f)) * unitsToPixels;
    switch (shape) {
    case ImageShape::Rectangle:
        q.shape = QuadShape::Rectangle;
        break;
    case ImageShape::RoundedRectangle:
        q.shape = QuadShape::RoundedRectangle;
        // Limited to half the shorter side, in pixels: a radius of 30 on an 80 by 40 quad becomes
        // 20.
        q.cornerRadius = std::clamp(finiteOr(cornerRadius, 0.0f) * unitsToPixels, 0.0f, std::min(q.size.x, q.size.y) * 0.5f);
        break;
    case ImageShape::Circle:
        q.shape = QuadShape::Ellipse;
        break;
    case ImageShape::Ring:
        q.shape = QuadShape::Ring;
        q.ringThickness = std::max(0.0f, finiteOr(ringThickness, 0.0f)) * unitsToPixels;
        break;
    }
    switch (fillMethod) {
    case FillMethod::None: q.fill = QuadFill::None; break;
    case FillMethod::Horizontal: q.fill = QuadFill::Horizontal; break;
    case FillMethod::Vertical: q.fill = QuadFill::Vertical; break;
    case FillMethod::Radial: q.fill = QuadFill::Radial; break;
    }
    q.fillAmount = fill;
    q.fillStart = glm::radians(finiteOr(fillOrigin, 0.0f));
    q.fillClockwise = fillClockwise;
    if (!sprite.empty()) {
        q.texture = QuadTexture::Sprite;
        q.textureIndex = list.spriteIndex(sprite);
    }
    list.quads.push_back(q);
}

}  // namespace engine::ui
