#pragma once
// The keyboard and pad focus of one screen: its usable controls (buttons,
// toggles, sliders, text fields) in hierarchy order, one of them focused. Once the
// player has used a key or the pad, the focused control's image wears an
// edge (the interface's cyan unless told otherwise); its own edge comes back
// when the focus leaves. Controls are gathered again every frame, so a control that hides
// or locks drops out and the focus stays on the same control when it can.

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"

namespace game {

class GarageFocus {
public:
    GarageFocus();
    /// `width` in canvas units.
    GarageFocus(const engine::Color& edge, float width);

    /// Gathers the controls of `screen` (null: none) and keeps or resets the focus.
    void follow(engine::GameObject* screen);
    void move(int step);
    /// From now on the focused control is marked (a pointer-only player never sees it).
    void show();
    /// Clicks the focused button, flips the focused toggle or starts editing the focused field.
    void use();
    /// A text field of the screen is being edited.
    bool typing() const { return m_typing; }
    engine::ui::Slider* focusedSlider() const;
    /// A pointer holds one of the screen's controls (a slider being dragged).
    bool anyPressed() const;
    engine::ui::Selectable* focused() const;

private:
    void gather(engine::GameObject& object);
    void mark(engine::ui::Selectable* control);

    engine::Ref<engine::GameObject> m_screen;
    std::vector<engine::ui::Selectable*> m_controls;
    int m_index = 0;
    bool m_typing = false;
    bool m_shown = false;
    engine::Color m_edge;
    float m_width;
    engine::Ref<engine::ui::Image> m_marked;
    engine::Color m_markedEdge;
    float m_markedWidth = 0.0f;
};

}  // namespace game
