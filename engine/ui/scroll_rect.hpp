#pragma once
// A scroll view: its own rectangle is the viewport, `content` (a direct
// child, usually with a layout group that fits its content) slides inside it.
// Dragging anywhere on the view that no inner control takes, or the mouse
// wheel over it, moves the content; it never slides past its edges, and
// content smaller than the viewport rests at its upper-left corner. Put a
// RectMask on the same object so that what slides out is cut off.
// The view itself is the drag target, so it does not shrink when pressed.

#include <optional>

#include "engine/core/object_ref.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Reflected<ScrollRect, Selectable> {
public:
    static constexpr const char* kTypeName = "ScrollRect";
    static void reflect(TypeBuilder<ScrollRect>& t);

    ScrollRect() { pressedScale = 1.0f; }

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  // units per notch of the mouse wheel

    /// Moves the content by `units` (the view's frame, y up), then keeps it in bounds.
    void scrollBy(Vec2 units);
    /// A wheel turn of `notches` (positive away from the player): scrolls up,
    /// or left for a view that only scrolls horizontally.
    void scrollWheel(float notches);
    /// Moves the content the least distance that shows all of `item` (a
    /// descendant of the content), as far as the bounds allow.
    void scrollToShow(const RectTransform& item);

    /// 0..1 on each axis: x 0 shows the left end, y 1 shows the top; 0 on an
    /// axis along which the content does not overflow.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);

    void lateUpdate(float dt) override;
    bool followsDrags() const override { return true; }

protected:
    void pressBegan(const PointerEvent& event) override { m_lastDrag = event.localPosition; }
    void dragged(const PointerEvent& event) override;

private:
    /// The view's rectangle (its own frame, from the last layout) and the
    /// content's bounds in that frame as its fields place it now.
    struct Extents {
        Rect view;
        Rect content;
    };
    std::optional<Extents> extents() const;
    /// Moves the content by `delta` on the axes it scrolls along, within bounds.
    void moveContent(Vec2 delta);

    Vec2 m_lastDrag{0.0f};
};

}  // namespace engine::ui
