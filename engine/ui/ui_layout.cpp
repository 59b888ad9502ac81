/*
 * Turns the active canvases into one flat list of nodes, rebuilt from scratch each time. Canvases
 * are sorted, then each tree is walked depth first, passing down the rectangle, the map to the
 * screen, the clip and the combined canvas group state. A parent therefore always comes before its
 * children in the list, and what comes later lies in front. Lookups and pointer tests read that
 * list, so a node pointer is good only until the next rebuild.
 */
#include "engine/ui/ui_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {
namespace {

/// The object's first enabled component of type T (without building a list:
/// this runs for every widget several times a frame).
template <typename T>
T* enabledComponent(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->alive() || !c->type().isA(T::staticType())) continue;
        auto* typed = static_cast<T*>(c.get());
        if (typed->enabled()) return typed;
    }
    return nullptr;
}

/// The interface components of one object, found in a single pass over its
/// components (this runs for every widget, more than once a frame).
struct WidgetParts {
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* rect = nullptr;
    LayoutGroup* layout = nullptr;
    bool mask = false;

    explicit WidgetParts(const GameObject& object) {
        for (const auto& c : object.components()) {
            if (!c->alive()) continue;
            const TypeInfo& type = c->type();
            // A RectTransform is taken without asking whether it is enabled, while the behaviours
            // below count only when they are. Where several components match, the first one wins.
            if (!rect && type.isA(RectTransform::staticType())) {
                rect = static_cast<RectTransform*>(c.get());
                continue;
            }
            if (!type.isA(Behaviour::staticType())) continue;
            auto* behaviour = static_cast<Behaviour*>(c.get());
            if (!behaviour->enabled()) continue;
            if (!graphic && type.isA(Graphic::staticType())) graphic = static_cast<Graphic*>(behaviour);
            if (!selectable && type.isA(Selectable::staticType())) selectable = static_cast<Selectable*>(behaviour);
            if (!group && type.isA(CanvasGroup::staticType())) group = static_cast<CanvasGroup*>(behaviour);
            if (!layout && type.isA(LayoutGroup::staticType())) layout = static_cast<LayoutGroup*>(behaviour);
            // Unlike the others this is only a flag: any enabled mask will do, because the clip
            // comes from the object's rectangle.
            mask = mask || type.isA(RectMask::staticType());
        }
    }
};

Rect intersect(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.min, b.min);
    // Taking the larger of `low` and the upper corner keeps the size from going negative. For
    // spans 0..10 and 20..30, low is 20 and high becomes 20, so the result is empty.
    const Vec2 high = glm::max(low, glm::min(a.max(), b.max()));
    return {low, high - low};
}

}  // namespace

void UiLayout::rebuild(Engine& engine, Vec2 screenPixels) {
    const std::size_t lastCount = m_nodes.size();
    m_nodes.clear();
    m_index.clear();
    m_index.reserve(lastCount);
    std::vector<Canvas*> canvases;
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const auto& root : scene->roots()) collectCanvases(*root, canvases);
    }
    // Stable, so canvases with equal sortOrder keep the order they were collected in, with those
    // of the persistent scene after those of the active one.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFor(screenPixels);
        // The canvas works in its own units: 1920 px at scale 2 make 960 units, and the scaling
        // map passed along turns them back into pixels.
        const Rect screenRect{{0.0f, 0.0f}, screenPixels / scale};
        addSubtree(canvas->gameObject(), -1, screenRect, Affine2::scaling(Vec2(scale)), Clip{});
    }
}

void UiLayout::collectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (Canvas* canvas = enabledComponent<Canvas>(object)) {
        out.push_back(canvas);
        return;  // a canvas inside a canvas is part of the outer one's tree
    }
    for (const auto& child : object.children()) collectCanvases(*child, out);
}

void UiLayout::addSubtree(GameObject& object, int parent, const Rect& parentRect, const Affine2& parentToScreen,
                          Clip clip) {
    if (!object.activeSelf() || object.destroyed()) return;
    WidgetNode node;
    node.object = &object;
    node.parent = parent;
    const WidgetParts parts(object);
    node.graphic = parts.graphic;
    node.selectable = parts.selectable;

    Affine2 screenFromLocal = parentToScreen;
    Rect rect = parentRect;
    // A canvas covers the screen whatever its own rectangle says.
    RectTransform* rt = parts.rect;
    if (rt && parent >= 0) {
        // Fitting comes before place(), since it is handed the transform that place() then reads.
        if (parts.layout) parts.layout->fitToContent(*rt, parentRect);
        const RectTransform::Placement placement = rt->place(parentRect);
        rect = placement.rect;
        screenFromLocal = parentToScreen * placement.parentFromLocal;
    }
    if (node.selectable && node.selectable->pressed()) {
        // Read from right to left: move the centre to the origin, scale, move back. The centre
        // stays put, and the children shrink or grow along with it because they inherit this map.
        const Vec2 c = rect.center();
        screenFromLocal = screenFromLocal * Affine2::translation(c) *
                          Affine2::scaling(Vec2(node.selectable->pressedScale)) * Affine2::translation(-c);
    }
    node.rect = rect;
    node.screenFromLocal = screenFromLocal;
    node.clipped = clip.clipped;
    node.clipRect = clip.rect;
    node.clippedBy = clip.by;
    // Taken from the canvas scale and inherited unchanged below, so neither a widget's own scale
    // nor the pressed scale alters it.
    node.pixelsPerUnit = parentToScreen.axisScale().y;
    if (parent >= 0) {
        // This reference into m_nodes must not be used after the push_back further down, which may
        // move the whole array.
        const WidgetNode& up = m_nodes[static_cast<std::size_t>(parent)];
        node.pixelsPerUnit = up.pixelsPerUnit;
        node.groupAlpha = up.groupAlpha;
        node.drawAlpha = up.drawAlpha;
        node.groupsInteractable = up.groupsInteractable;
        node.groupsBlockRaycasts = up.groupsBlockRaycasts;
        node.lockedBy = up.lockedBy;
        node.hiddenBy = up.hiddenBy;
        node.passThroughBy = up.passThroughBy;
        node.drawnDisabled = up.drawnDisabled;
    }
    if (CanvasGroup* group = parts.group) {
        // Clamping alone would let NaN through, so an alpha that is not finite counts as 0,
        // meaning hidden.
        const float alpha = std::clamp(std::isfinite(group->alpha) ? group->alpha : 0.0f, 0.0f, 1.0f);
        node.groupAlpha *= alpha;
        node.drawAlpha *= alpha;
        // The outermost group at fault is the one remembered, since a name inherited from above is
        // not replaced.
        if (alpha <= 0.0f && !node.hiddenBy) node.hiddenBy = &object;
        if (!group->interactable && node.groupsInteractable) {
            node.groupsInteractable = false;
            node.lockedBy = &object;
        }
        if (!group->blocksRaycasts && node.groupsBlockRaycasts) {
            node.groupsBlockRaycasts = false;
            node.passThroughBy = &object;
        }
    }
    // A control that cannot be used looks it, and so does everything on it (once).
    if (node.selectable && (!node.selectable->interactable || !node.groupsInteractable) && !node.drawnDisabled) {
        // Only drawAlpha is dimmed. groupAlpha stays as the groups made it, because hitTest()
        // skips nodes where it is 0 and a disabled control should still catch pointers. The
        // inherited flag stops a disabled control inside another from being dimmed twice.
        node.drawAlpha *= std::clamp(node.selectable->disabledAlpha, 0.0f, 1.0f);
        node.drawnDisabled = true;
    }
    if (rt) rt->recordLayout(rect, screenFromLocal);

    // The node is stored before its children are visited, as they need its index to copy the
    // inherited state.
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.push_back(node);
    m_index[&object] = index;
    // Runs before the loop below, so the children are arranged by the time each of them is placed.
    if (parts.layout) parts.layout->arrange(rect);
    if (parts.mask) {
        // The mask applies to the children only; the node already holds the clip from above. The
        // clip is an upright rectangle, so a rotated mask clips to its bounding box. Nested masks
        // narrow it further, and `by` names the innermost.
        const Rect own = boundsOf(rect, screenFromLocal);
        clip = Clip{true, clip.clipped ? intersect(clip.rect, own) : own, &object};
    }
    for (const auto& child : object.children()) addSubtree(*child, index, rect, screenFromLocal, clip);
}

const WidgetNode* UiLayout::find(const GameObject& object) const {
    auto it = m_index.find(&object);
    return it == m_index.end() ? nullptr : &m_nodes[static_cast<std::size_t>(it->second)];
}

// Walks backwards to meet the frontmost node first: children before parents, later siblings before
// earlier ones. Nodes without a raycast target, or hidden or passed through by their groups, are
// skipped, so the search goes on behind them.
const WidgetNode* UiLayout::hitTest(Vec2 screen) const {
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        const WidgetNode& n = *it;
        if (!n.graphic || !n.graphic->raycastTarget || n.groupAlpha <= 0.0f || !n.groupsBlockRaycasts) continue;
        if (n.clipped && !n.clipRect.contains(screen)) continue;
        const std::optional<Vec2> local = toLocal(n, screen);
        // There is no local point when the map is squashed flat, for example by a scale of 0, and
        // such a widget cannot be hit.
        if (local && n.graphic->hits(n.rect, *local)) return &n;
    }
    return nullptr;
}

// Starts at the node itself and climbs to the nearest selectable; null when the root is passed
// without finding one. The node has to be one of m_nodes, since its index is the starting point.
const WidgetNode* UiLayout::handlerOf(const WidgetNode& node) const {
    for (int i = indexOf(node); i >= 0; i = m_nodes[static_cast<std::size_t>(i)].parent) {
        if (m_nodes[static_cast<std::size_t>(i)].selectable) return &m_nodes[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

}  // namespace engine::ui
