#pragma once
// A widget's rectangle, placed relative to its parent's rectangle as in
// every game interface toolkit:
//   the anchors mark two points of the parent's rectangle (0..1 of its size,
//   from its bottom-left corner); the rectangle's size is the anchors'
//   distance plus sizeDelta; its pivot (0..1 of its own size) sits at the
//   anchors' pivot-weighted point plus anchoredPosition.
// Equal anchors give a fixed-size widget pinned to that point; anchors 0 and 1
// stretch it with the parent (sizeDelta then being the margin to add).
// The object's Transform adds its local scale (x, y) and its rotation about Z,
// both about the pivot. Units are canvas units, y up.
//
// An object under a canvas without a RectTransform fills its parent.

#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine::ui {

class RectTransform : public Reflected<RectTransform, Component> {
public:
    static constexpr const char* kTypeName = "RectTransform";
    static void reflect(TypeBuilder<RectTransform>& t);

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};  // units from the anchors' reference point to the pivot
    Vec2 sizeDelta{100.0f};       // units added to the anchors' distance

    struct Placement {
        Rect rect;           // in the widget's own frame: its pivot is the origin
        Affine2 parentFromLocal;
    };
    /// Where this widget goes inside a parent whose rectangle (in the parent's
    /// own frame) is `parentRect`.
    Placement place(const Rect& parentRect) const;

    /// From the last layout: the rectangle in the widget's own frame, and the
    /// map from that frame to screen pixels.
    const Rect& rect() const { return m_rect; }
    const Affine2& screenFromLocal() const { return m_screenFromLocal; }
    Vec2 size() const { return m_rect.size; }
    /// The rectangle's centre in screen pixels, from the last layout.
    Vec2 screenCenter() const { return m_screenFromLocal.apply(m_rect.center()); }
    /// Called by the layout pass.
    void recordLayout(const Rect& rect, const Affine2& screenFromLocal) {
        m_rect = rect;
        m_screenFromLocal = screenFromLocal;
    }

private:
    Rect m_rect;
    Affine2 m_screenFromLocal;
};

}  // namespace engine::ui
