/*
 * Scrolls by changing the content's anchoredPosition, which is written in moveContent alone;
 * wheel, drags, scrollToShow and normalizedPosition just work out a distance and pass it on.
 * Extents combine the view's rectangle from the last layout with the content's place worked out
 * from its present fields, so several moves between two layouts add up. The late update runs the
 * same bounds check with no movement.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {

/// How far content spanning [low, low + size] must move to respect a view
/// spanning [viewLow, viewLow + viewSize]: when larger, cover the view; when
/// smaller, rest against its high end (the top) with restAtHigh, else
/// against its low end (the left).
float correction(float low, float size, float viewLow, float viewSize, bool restAtHigh) {
    // In a view spanning 0 to 100, content of size 60 at 10 moves by 30 to rest at the high end,
    // or by -10 for the low end. Content of size 200 at -150 ends at 50 and moves by 50 to close
    // the gap.
    if (size <= viewSize) return restAtHigh ? (viewLow + viewSize) - (low + size) : viewLow - low;
    if (low > viewLow) return viewLow - low;
    if (low + size < viewLow + viewSize) return (viewLow + viewSize) - (low + size);
    return 0.0f;
}

/// The bounds of `widget` in the view's frame, from the last layout.
std::optional<Rect> boundsInView(const RectTransform& view, const RectTransform& widget) {
    const Rect& r = widget.rect();
    Vec2 low{0.0f};
    Vec2 high{0.0f};
    bool first = true;
    // All four corners are needed, since a widget turned relative to the view may have its
    // extremes at any of them.
    for (Vec2 corner : {r.min, r.max(), Vec2{r.min.x, r.max().y}, Vec2{r.max().x, r.min.y}}) {
        const std::optional<Vec2> p = view.screenFromLocal().inverseApply(widget.screenFromLocal().apply(corner));
        // The view's map has no inverse, for instance when it is scaled to zero.
        if (!p) return std::nullopt;
        low = first ? *p : glm::min(low, *p);
        high = first ? *p : glm::max(high, *p);
        first = false;
    }
    return Rect{low, high - low};
}

// Keeps a NaN or infinite distance out of anchoredPosition, where later additions could not remove
// it.
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void ScrollRect::reflect(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::setNormalizedPosition);
}

std::optional<ScrollRect::Extents> ScrollRect::extents() const {
    const RectTransform* view = gameObject().getComponent<RectTransform>();
    const RectTransform* moved = content.get();
    if (!view || !moved) return std::nullopt;
    // The view's rectangle is passed as the parent's, which is why the content must be a direct
    // child.
    const RectTransform::Placement placement = moved->place(view->rect());
    return Extents{view->rect(), boundsOf(placement.rect, placement.parentFromLocal)};
}

void ScrollRect::moveContent(Vec2 delta) {
    const std::optional<Extents> e = extents();
    if (!e || !finite(delta)) return;
    Rect after = e->content;
    after.min += delta;
    Vec2 applied = delta;
    // The correction is for the place after the move. With the view at 0 to 100 and content of
    // size 200 at -100, a delta of 150 would put it at 50; the correction of -50 leaves 100, and
    // the content stops at 0.
    applied.x += correction(after.min.x, after.size.x, e->view.min.x, e->view.size.x, false);
    applied.y += correction(after.min.y, after.size.y, e->view.min.y, e->view.size.y, true);
    // Cleared after the correction, so an axis that does not scroll is not pulled into bounds
    // either.
    if (!horizontal) applied.x = 0.0f;
    if (!vertical) applied.y = 0.0f;
    content->anchoredPosition += applied;
}

void ScrollRect::scrollBy(Vec2 units) { moveContent(units); }

void ScrollRect::scrollWheel(float notches) {
    const float units = notches * scrollSensitivity;
    // A view that scrolls only sideways takes the wheel as sideways.
    if (horizontal && !vertical) {
        moveContent({units, 0.0f});
    } else {
        // y points up, so the content goes down to reveal what is above: one notch at sensitivity
        // 40 moves it by -40.
        moveContent({0.0f, -units});
    }
}

void ScrollRect::scrollToShow(const RectTransform& item) {
    const std::optional<Extents> e = extents();
    const RectTransform* view = gameObject().getComponent<RectTransform>();
    if (!e || !view) return;
    const std::optional<Rect> itemWas = boundsInView(*view, item);
    const std::optional<Rect> contentWas = boundsInView(*view, *content);
    if (!itemWas || !contentWas) return;
    // The item's last layout, moved along with whatever the content moved since.
    Rect shown = *itemWas;
    // Without this shift, a second call before the next layout would add the same distance again.
    shown.min += e->content.min - contentWas->min;
    Vec2 delta{0.0f};
    // Where the item is larger than the view, its left end and its top win.
    if (shown.max().x > e->view.max().x) delta.x = e->view.max().x - shown.max().x;
    // Tested with the first shift included, so it has the last word: an item 150 wide at 20 in a
    // view of 100 gets -70, then -20, which puts its left end at 0.
    if (shown.min.x + delta.x < e->view.min.x) delta.x = e->view.min.x - shown.min.x;
    if (shown.min.y < e->view.min.y) delta.y = e->view.min.y - shown.min.y;
    if (shown.max().y + delta.y > e->view.max().y) delta.y = e->view.max().y - shown.max().y;
    moveContent(delta);
}

Vec2 ScrollRect::normalizedPosition() const {
    const std::optional<Extents> e = extents();
    if (!e) return Vec2(0.0f);
    Vec2 p{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float overflow = e->content.size[axis] - e->view.size[axis];
        // Content 300 high in a view of 100 at 0 overflows by 200: at -200 its top shows and this
        // gives 1, at -50 it gives 0.25.
        if (overflow > 0.0f) p[axis] = std::clamp((e->view.min[axis] - e->content.min[axis]) / overflow, 0.0f, 1.0f);
    }
    return p;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    const std::optional<Extents> e = extents();
    if (!e || !finite(position)) return;
    Vec2 delta{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float overflow = e->content.size[axis] - e->view.size[axis];
        if (overflow <= 0.0f) continue;
        // The inverse of normalizedPosition: 0.25 of an overflow of 200 puts the content's low end
        // 50 below the view's.
        const float wanted = e->view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * overflow;
        delta[axis] = wanted - e->content.min[axis];
    }
    moveContent(delta);
}

// Brings the content back within bounds after its size, its position or the view changed by other
// means.
void ScrollRect::lateUpdate(float) { moveContent(Vec2(0.0f)); }

void ScrollRect::dragged(const PointerEvent& event) {
    const Vec2 delta = event.localPosition - m_lastDrag;
    // Advances even when the bounds stop the content, so it follows again as soon as the pointer
    // turns back.
    m_lastDrag = event.localPosition;
    moveContent(delta);
}

}  // namespace engine::ui
