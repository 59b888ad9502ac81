/*
 * Turns presses, moves and releases into calls on the Selectable they concern. A press picks its
 * control by hit test and stores a Ref to it under the pointer's id; moves and the release work
 * from that Ref, whatever lies under the pointer by then. Handlers may change the screen or call
 * back in here, so the map is updated before they run and what they could have changed is looked
 * up again afterwards. A pointer may be tracked while it holds nothing.
 */
#include "engine/ui/pointer_router.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace engine::ui {

// A node without a control fails at once. Group alpha must be above zero, so a control faded out
// completely takes no presses, while one at 0.01 still does.
bool PointerRouter::usable(const WidgetNode& node) {
    return node.selectable && node.selectable->interactable && node.groupsInteractable && node.groupAlpha > 0.0f &&
           node.groupsBlockRaycasts;
}

Selectable* PointerRouter::target(const UiLayout& layout, Vec2 screen) {
    const WidgetNode* hit = layout.hitTest(screen);
    const WidgetNode* handler = hit ? layout.handlerOf(*hit) : nullptr;
    return handler && usable(*handler) ? handler->selectable : nullptr;
}

// With no node, or when the screen point cannot be mapped into its frame, localPosition stays
// zero.
PointerEvent PointerRouter::eventFor(int pointer, Vec2 screen, const WidgetNode* node) {
    PointerEvent e;
    e.pointerId = pointer;
    e.screenPosition = screen;
    if (node) {
        e.rect = node->rect;
        if (auto local = UiLayout::toLocal(*node, screen)) e.localPosition = *local;
    }
    return e;
}

Selectable* PointerRouter::down(int pointer, Vec2 screen, const UiLayout& layout) {
    // Overwriting the entry without this would leave the old control without its pointerUp, so it
    // would go on counting as pressed.
    if (tracks(pointer)) up(pointer, m_pointers[pointer].position, layout, true);
    Selectable* control = target(layout, screen);
    // Stored even when no control was hit, so the pointer counts as tracked until its release, and
    // stored before pointerDown so that handlers already find it.
    m_pointers[pointer] = Pointer{Ref<Selectable>(control), screen, screen};
    if (control) control->pointerDown(eventFor(pointer, screen, layout.find(control->gameObject())));
    return control;
}

void PointerRouter::move(int pointer, Vec2 screen, const UiLayout& layout) {
    auto it = m_pointers.find(pointer);
    if (it == m_pointers.end()) return;
    Pointer& p = it->second;
    p.position = screen;
    Selectable* control = p.pressed.get();
    if (!control) return;
    // Measured from the start point, not from the last move: an offset of (6, 8) is exactly 10 px
    // and stays a press, (8, 8) is about 11.3 and becomes a drag.
    if (!control->followsDrags() && glm::length(screen - p.start) > kDragThreshold) {
        if (Selectable* view = scrollViewAbove(*control, layout)) {
            // The list scrolls from where the finger went down; the control is let go without a click.
            const Vec2 start = p.start;
            // Switched before the release is sent, so the check after it can tell whether a
            // handler took the pointer away from the view.
            p.pressed.reset(view);
            control->pointerUp(eventFor(pointer, screen, layout.find(control->gameObject())), true);
            // The release's handlers may have changed the screen or let go of this pointer.
            if (!tracks(pointer) || m_pointers[pointer].pressed.get() != view) return;
            // Pressed at the start point and dragged to the current one just below, so the content
            // catches up with the distance already covered.
            view->pointerDown(eventFor(pointer, start, layout.find(view->gameObject())));
            control = view;
        }
    }
    control->pointerDrag(eventFor(pointer, screen, layout.find(control->gameObject())));
}

Selectable* PointerRouter::scrollViewAbove(const Selectable& control, const UiLayout& layout) {
    const WidgetNode* node = layout.find(control.gameObject());
    // Climbs from the control's own node through the parent indices until -1. A view that cannot
    // be used is passed over, and one further out may take the drag.
    for (int i = node ? layout.indexOf(*node) : -1; i >= 0; i = layout.nodes()[static_cast<std::size_t>(i)].parent) {
        const WidgetNode& n = layout.nodes()[static_cast<std::size_t>(i)];
        auto* view = n.object->getComponent<ScrollRect>();
        if (view && view != &control && view->enabled() && n.selectable == view && usable(n)) return view;
    }
    return nullptr;
}

void PointerRouter::up(int pointer, Vec2 screen, const UiLayout& layout, bool cancelled) {
    auto it = m_pointers.find(pointer);
    if (it == m_pointers.end()) return;
    // The Ref is copied and the entry erased first, so a handler that presses this pointer again
    // gets a fresh entry that this call leaves alone.
    Ref<Selectable> pressed = it->second.pressed;
    m_pointers.erase(it);
    Selectable* control = pressed.get();
    if (!control) return;
    // Decide the click before any handler runs: handlers may change the screen.
    const bool click = !cancelled && target(layout, screen) == control;
    const PointerEvent event = eventFor(pointer, screen, layout.find(control->gameObject()));
    control->pointerUp(event, !click);
    // The Ref is tested again because the pointerUp handlers may have removed the control.
    if (click && pressed) pressed->pointerClick(event);
}

bool PointerRouter::releaseUnusable(const UiLayout& layout) {
    struct Release {
        Ref<Selectable> control;
        PointerEvent event;
    };
    std::vector<Release> releases;
    for (auto& [id, p] : m_pointers) {
        Selectable* control = p.pressed.get();
        if (!control) continue;
        const WidgetNode* node = layout.find(control->gameObject());
        // The control must still be the one its node names; one that has left the layout has no
        // node and is let go as well.
        if (node && node->selectable == control && usable(*node)) continue;
        releases.push_back({p.pressed, eventFor(id, p.position, node)});
        p.pressed.reset();  // the pointer stays down, holding nothing
    }
    // Handlers run after the walk: they may press or release other controls.
    for (Release& r : releases) {
        if (Selectable* control = r.control.get()) control->pointerUp(r.event, true);
    }
    return !releases.empty();
}

std::vector<int> PointerRouter::pointers() const {
    // A copy in ascending id order, so callers may release pointers while they walk it.
    std::vector<int> out;
    for (const auto& [id, p] : m_pointers) out.push_back(id);
    return out;
}

Selectable* PointerRouter::holding(int pointer) const {
    // Null means either an unknown pointer or one that holds nothing; tracks() tells them apart.
    auto it = m_pointers.find(pointer);
    return it == m_pointers.end() ? nullptr : it->second.pressed.get();
}

}  // namespace engine::ui
