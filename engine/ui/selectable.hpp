#pragma once
// A control the player presses: the base of buttons, sliders, toggles and
// input fields. The pointer router calls pointerDown/Drag/Up/Click; a
// control pressed by several pointers at once (two thumbs) counts as
// pressed until the last one lets go. While pressed it is drawn at
// pressedScale about its centre; while it cannot be used it is drawn at
// disabledAlpha.

#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine::ui {

struct PointerEvent {
    int pointerId = 0;        // kMousePointer, a finger id, or a scripted pointer
    Vec2 screenPosition{0.0f};  // px
    Vec2 localPosition{0.0f};   // units in the control's own frame
    Rect rect;                  // the control's rectangle in that frame
};

class Selectable : public Reflected<Selectable, Behaviour> {
public:
    static constexpr const char* kTypeName = "Selectable";
    static void reflect(TypeBuilder<Selectable>& t);

    bool interactable = true;
    /// The control's main graphic (a button's background image); the
    /// graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.95f;
    float disabledAlpha = 0.4f;

    bool pressed() const { return m_pressCount > 0; }
    /// A control that follows a dragging pointer itself (a slider, a scroll
    /// view). Any other control inside a scroll view hands a press that
    /// turns into a drag over to the view, so that lists scroll by touch.
    virtual bool followsDrags() const { return false; }

    void pointerDown(const PointerEvent& event);
    void pointerDrag(const PointerEvent& event);
    /// `cancelled`: the pointer was lost (or the control became unusable) and no click follows.
    void pointerUp(const PointerEvent& event, bool cancelled);
    void pointerClick(const PointerEvent& event);

    void awake() override;

protected:
    /// The first pointer went down on the control.
    virtual void pressBegan(const PointerEvent&) {}
    /// A pointer holding the control moved (every frame it is held).
    virtual void dragged(const PointerEvent&) {}
    /// The last pointer let go.
    virtual void pressEnded(const PointerEvent&) {}
    /// A pointer went down and up on the control.
    virtual void clicked(const PointerEvent&) {}

private:
    int m_pressCount = 0;
};

}  // namespace engine::ui
