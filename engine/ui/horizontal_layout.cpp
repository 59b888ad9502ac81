/*
 * Lays children out in a row by moving a cursor rightwards from the left padding. Child widths are
 * only read, so contentSize and place agree and repeated layouts keep them stable.
 */
#include "engine/ui/horizontal_layout.hpp"

#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void HorizontalLayout::reflect(TypeBuilder<HorizontalLayout>& t) {
    t.field("spacing", &HorizontalLayout::spacing)
        .field("childAlignment", &HorizontalLayout::childAlignment)
        .field("controlChildHeight", &HorizontalLayout::controlChildHeight);
}

Vec2 HorizontalLayout::contentSize(const std::vector<RectTransform*>& children, Vec2 size) const {
    float width = padding.left + padding.right;
    for (const RectTransform* child : children) width += child->sizeDelta.x;
    // The check matters because size() - 1 would wrap around for an empty group.
    if (children.size() > 1) width += spacing * static_cast<float>(children.size() - 1);
    return {width, size.y};
}

void HorizontalLayout::place(const std::vector<RectTransform*>& children, const Rect& rect) {
    const float top = rect.max().y - padding.top;
    const float bottom = rect.min.y + padding.bottom;
    float x = rect.min.x + padding.left;
    for (RectTransform* child : children) {
        Vec2 size = child->sizeDelta;
        // pin stores this height in the child's sizeDelta, replacing its own.
        if (controlChildHeight) size.y = top - bottom;
        float centreY = (top + bottom) * 0.5f;
        if (childAlignment == VerticalAlignment::Upper) centreY = top - size.y * 0.5f;
        if (childAlignment == VerticalAlignment::Lower) centreY = bottom + size.y * 0.5f;
        // With left padding 5, spacing 10 and widths 50 and 30, the centres fall 30 and 80 units
        // from the left edge.
        pin(*child, rect, {x + size.x * 0.5f, centreY}, size);
        x += size.x + spacing;
    }
}

}  // namespace engine::ui
