#include "engine/ui/layout_group.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void LayoutGroup::reflect(TypeBuilder<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding).field("fitContent", &LayoutGroup::fitContent);
}

std::vector<RectTransform*> LayoutGroup::laidOutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (auto* rt = child->getComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::fitToContent(RectTransform& own, const Rect& parentRect) {
    if (!fitContent) return;
    // The anchors' distance counts towards the size; sizeDelta makes up the rest.
    const Vec2 anchorSpan = (own.anchorMax - own.anchorMin) * parentRect.size;
    const Vec2 content = contentSize(laidOutChildren(), anchorSpan + own.sizeDelta);
    const int axis = growthAxis();
    own.sizeDelta[axis] = content[axis] - anchorSpan[axis];
}

void LayoutGroup::arrange(const Rect& rect) { place(laidOutChildren(), rect); }

void LayoutGroup::pin(RectTransform& child, const Rect& parentRect, Vec2 centre, Vec2 size) {
    // Anchored at the parent's bottom-left corner: the position is then the
    // offset from that corner, whatever the parent's pivot.
    child.anchorMin = Vec2(0.0f);
    child.anchorMax = Vec2(0.0f);
    child.sizeDelta = size;
    child.anchoredPosition = centre - parentRect.min + (child.pivot - Vec2(0.5f)) * size;
}

}  // namespace engine::ui
