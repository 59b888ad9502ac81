#pragma once
// Base of the components that place a widget's children for it (a row of
// menu entries, a grid of colour swatches). Each frame, before the children
// are laid out, the group writes their anchors, pivots and positions from
// its own rectangle; the children keep their own scale and rotation. Only
// active children with a RectTransform take part, in sibling order.
// With fitContent the group first resizes its own rectangle along the axis
// it grows in, so that a scroll view knows how far its content reaches.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine::ui {

class RectTransform;

/// Space kept free inside a group's rectangle, units.
struct Padding {
    static constexpr const char* kStructName = "Padding";
    static void reflectFields(StructFields<Padding>& f) {
        f.field("left", &Padding::left).field("right", &Padding::right).field("top", &Padding::top).field("bottom", &Padding::bottom);
    }
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Reflected<LayoutGroup, Behaviour> {
public:
    static constexpr const char* kTypeName = "LayoutGroup";
    static void reflect(TypeBuilder<LayoutGroup>& t);

    Padding padding;
    bool fitContent = false;

    /// Resizes `own` (this group's rectangle, placed in `parentRect`) to its
    /// content along the axis it grows in, when fitContent is set.
    void fitToContent(RectTransform& own, const Rect& parentRect);
    /// Places the children inside `rect`, the group's rectangle in its own frame.
    void arrange(const Rect& rect);

protected:
    /// The size (units, padding included) the children need when the group is
    /// `size` large; only the axis the group grows in is used.
    virtual Vec2 contentSize(const std::vector<RectTransform*>& children, Vec2 size) const = 0;
    /// 0 for a group that grows in width, 1 in height.
    virtual int growthAxis() const = 0;
    virtual void place(const std::vector<RectTransform*>& children, const Rect& rect) = 0;

    /// Places a child of `size` (units) with its centre at `centre` of the group's rectangle (its frame).
    static void pin(RectTransform& child, const Rect& parentRect, Vec2 centre, Vec2 size);

private:
    std::vector<RectTransform*> laidOutChildren() const;
};

}  // namespace engine::ui
