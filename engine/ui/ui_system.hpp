#pragma once
// The interface as an engine system. Each frame, after the behaviours'
// updates (so that texts set this frame show this frame), it
//   1. lays out every canvas for the current window size,
//   2. routes the mouse (left button, and the wheel to scroll views) and every touch to the controls, and
//      keyboard text, Backspace and Return to the focused input field,
//   3. lets go of controls that became unusable while held, and takes as the
//      focused field one whose edit a behaviour began (a keyboard focus on it),
//   4. builds the draw list for the renderer.
// Add it to the engine before the renderer, so that the renderer draws this
// frame's list. Its actions (click, press, ...) act on a widget as a player
// would, for the scenario runner and for tests.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/engine_system.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class FontLibrary;
class InputField;

class UiSystem final : public EngineSystem {
public:
    UiSystem(Engine& engine, FontLibrary& fonts);

    /// The window's drawable size in pixels (the same pixels as pointer positions).
    void setScreenSize(Vec2 pixels) { m_screen = pixels; }
    Vec2 screenSize() const { return m_screen; }

    /// UTF-8 text typed this frame (the platform's text input), for the focused field.
    void textInput(std::string_view utf8) { m_typed += utf8; }
    /// A field is being edited: the platform should take text input (and show
    /// the on-screen keyboard on a phone).
    bool wantsTextInput() const;

    void frame(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

    /// This frame's quads, back to front.
    const UiDrawList& drawList() const { return m_drawList; }
    /// The layout of the last frame or action.
    const UiLayout& layout() const { return m_layout; }
    FontLibrary& fonts() { return m_fonts; }

    // --- acting as a player would -----------------------------------------
    // Each returns an empty string when done, or why a player could not do
    // it: the object is inactive or on no canvas, the control is missing,
    // disabled or not interactable, a canvas group locks it, hides it
    // (alpha 0) or lets pointers through it, or something else covers its
    // centre. Events run at once, as they would for a real pointer at the
    // widget's centre.

    /// Press and release: onPress, onRelease, onClick; a toggle flips; a field takes the focus.
    std::string click(GameObject& object);
    /// Hold a control down (a pedal) until release().
    std::string press(GameObject& object);
    std::string release(GameObject& object);
    /// Move a slider to `value` (which must be in its range).
    std::string slide(GameObject& object, float value);
    /// Focus a field, type `text` over its content character by character, and end the edit.
    std::string type(GameObject& object, std::string_view text);
    /// Click a toggle if it is not already `on`.
    std::string toggle(GameObject& object, bool on);

private:
    void relayout() { m_layout.rebuild(m_engine, m_screen); }
    /// Returns whether any handler may have run.
    bool routeInput();
    /// A press with the focus rules: a press anywhere but on the focused field ends its edit.
    void pointerDown(int pointer, Vec2 screen);
    void keepFocusValid();
    /// A field whose edit was begun by a behaviour (a keyboard focus pressing
    /// it) takes the typed text from the next frame on.
    void adoptEditedField();
    void buildDrawList();
    /// A wheel turn over `screen` scrolls the scroll view there; returns whether one took it.
    bool scrollUnder(Vec2 screen, float notches);
    void addCaret(const InputField& field);

    template <typename Control>
    std::string reach(GameObject& object, Control*& control);
    std::string refusal(GameObject& object, const Selectable& control);
    Vec2 centreOf(const GameObject& object) const;
    int scriptPointer();

    Engine& m_engine;
    FontLibrary& m_fonts;
    Vec2 m_screen{1280.0f, 720.0f};
    UiLayout m_layout;
    PointerRouter m_router;
    UiDrawList m_drawList;
    Ref<InputField> m_focus;
    std::string m_typed;
    std::map<const GameObject*, int> m_scriptedPresses;
    int m_nextScriptPointer = -2;
};

}  // namespace engine::ui
