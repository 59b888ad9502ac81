#pragma once
// Delivers pointers to controls. Each pointer (the mouse, each finger, each
// scripted press) is tracked on its own, so a thumb on the throttle and one
// on the steering act together. A press goes to the control that handles
// the topmost graphic under the pointer; moves and the release go to that
// same control; a click follows when the release is over it too. A press
// inside a scroll view that moves further than kDragThreshold becomes the
// view's drag: the control is let go without a click.

#include <map>
#include <vector>

#include "engine/core/object_ref.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine::ui {

inline constexpr int kMousePointer = -1;  // fingers use their own ids (0 and up); scripts use -2 and below
inline constexpr float kDragThreshold = 10.0f;  // px a press may wander before it counts as a drag

class PointerRouter {
public:
    /// The control a press at `screen` would go to, if it can be used; null otherwise.
    static Selectable* target(const UiLayout& layout, Vec2 screen);
    /// The control can be used: enabled, interactable, visible and taking pointers.
    static bool usable(const WidgetNode& node);

    /// Returns the control that took the press, if any. A pointer that was
    /// still down is let go first (a lost release).
    Selectable* down(int pointer, Vec2 screen, const UiLayout& layout);
    void move(int pointer, Vec2 screen, const UiLayout& layout);
    /// `cancelled`: no click, whatever is under the pointer.
    void up(int pointer, Vec2 screen, const UiLayout& layout, bool cancelled);
    /// Lets go, without a click, of every control that can no longer be used
    /// (switched off, hidden, locked). Returns whether any was let go.
    bool releaseUnusable(const UiLayout& layout);
    /// Forgets every pointer without events (the scene is going away).
    void clear() { m_pointers.clear(); }

    bool tracks(int pointer) const { return m_pointers.count(pointer) > 0; }
    std::vector<int> pointers() const;
    /// The control a pointer holds, if any.
    Selectable* holding(int pointer) const;

private:
    struct Pointer {
        Ref<Selectable> pressed;
        Vec2 position{0.0f};
        Vec2 start{0.0f};  // where it went down, px
    };
    static PointerEvent eventFor(int pointer, Vec2 screen, const WidgetNode* node);
    /// The scroll view that a drag of `control` scrolls, if it may take it.
    static Selectable* scrollViewAbove(const Selectable& control, const UiLayout& layout);

    std::map<int, Pointer> m_pointers;
};

}  // namespace engine::ui
