/*
 * Works out where a widget goes inside its parent: place combines the anchors, pivot and size
 * settings with the object's Transform. It stores nothing, while size and screenCenter report what
 * recordLayout last stored, so a changed anchor shows there only after the next recordLayout call.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/core/transform.hpp"

namespace engine::ui {

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .property("size", &RectTransform::size)
        .property("screenCenter", &RectTransform::screenCenter);
}

RectTransform::Placement RectTransform::place(const Rect& parentRect) const {
    const Vec2 lowAnchor = parentRect.min + anchorMin * parentRect.size;
    const Vec2 highAnchor = parentRect.min + anchorMax * parentRect.size;
    // In a parent 800 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 780.
    const Vec2 size = highAnchor - lowAnchor + sizeDelta;
    const Vec2 pivotInParent = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;

    const Transform& t = transform();
    const Vec3 scale = t.localScale();
    // The angle of the local x axis after the rotation, seen in the screen plane.
    const Vec3 turnedRight = t.localRotation() * kRight;
    const float angle = std::atan2(turnedRight.y, turnedRight.x);

    Placement p;
    // Puts the pivot at the local origin, the one point that scaling and turning leave in place. A
    // size of 200 by 50 with pivot 0.5 starts at (-100, -25).
    p.rect = {-pivot * size, size};
    p.parentFromLocal = Affine2::translation(pivotInParent) * Affine2::rotating(angle) *
                        Affine2::scaling({scale.x, scale.y});
    return p;
}

}  // namespace engine::ui
