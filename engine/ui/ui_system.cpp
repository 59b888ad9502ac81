/*
 * Runs the interface for one frame by passing one shared layout from stage to stage: input is
 * routed against it, held controls are checked against it, and the draw list is built from it.
 * Handlers can change objects while input is handled, so the layout is rebuilt after routing or
 * releasing that may have run some. Typed text gathers in m_typed between frames and goes to the
 * field in m_focus. That reference and the field's own editing state can drift apart, and two
 * steps late in the frame bring them together again.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace engine::ui {
namespace {

constexpr float kCaretWidth = 2.0f;      // units
constexpr double kCaretBlinkPeriod = 1.0;  // s of real time, shown for the first half
constexpr float kWheelAxisPerNotch = 0.1f;  // what engine::Input's "Mouse ScrollWheel" reads for one notch

}  // namespace

UiSystem::UiSystem(Engine& engine, FontLibrary& fonts) : m_engine(engine), m_fonts(fonts) {}

// The reference alone does not tell: a field may have stopped editing while m_focus still points
// at it, until keepFocusValid clears it.
bool UiSystem::wantsTextInput() const { return m_focus && m_focus->focused(); }

void UiSystem::frame(Engine&) {
    relayout();
    // Handlers may change the screen; lay it out again only when some ran.
    if (routeInput()) relayout();
    // Needs the layout made after the input, because a handler may just have disabled or hidden a
    // control that a pointer holds.
    if (m_router.releaseUnusable(m_layout)) relayout();
    keepFocusValid();
    // Runs after routeInput has emptied m_typed, which is why an adopted field gets no text from
    // this frame.
    adoptEditedField();
    buildDrawList();
}

void UiSystem::sceneUnloading(Engine&) {
    m_router.clear();
    // The map is keyed by raw object addresses, so an entry left behind could match a new object
    // created at the same address.
    m_scriptedPresses.clear();
    m_focus.reset();
    m_typed.clear();
}

void UiSystem::pointerDown(int pointer, Vec2 screen) {
    Selectable* control = PointerRouter::target(m_layout, screen);
    auto* field = control && control->type().isA(InputField::staticType()) ? static_cast<InputField*>(control) : nullptr;
    // Leaving the old field comes before the new press, so its edit handlers run first. m_focus is
    // cleared before endEdit, so those handlers already find wantsTextInput false.
    if (InputField* focused = m_focus.get(); focused && focused != field) {
        m_focus.reset();
        focused->endEdit();
        relayout();  // the edit's handlers may have changed the screen
    }
    Selectable* pressed = m_router.down(pointer, screen, m_layout);
    // The router was given the layout made after those handlers, so the press may have landed
    // elsewhere than on the field found at the top; only a field that was really pressed starts an
    // edit.
    if (field && pressed == field && !field->focused()) {
        field->beginEdit();
        m_focus.reset(field);
    }
}

bool UiSystem::routeInput() {
    Input& input = m_engine.input();
    // Anything but a pointer resting on nothing may run handlers.
    bool acted = !m_typed.empty() || input.getMouseButtonDown(0) || input.getMouseButtonUp(0) ||
                 m_router.holding(kMousePointer) != nullptr;
    const Vec2 mouse = input.mousePosition();
    if (input.getMouseButtonDown(0)) {
        pointerDown(kMousePointer, mouse);
    } else if (input.getMouseButton(0)) {
        m_router.move(kMousePointer, mouse, m_layout);
    }
    // Not an else branch: a button that went down and up within one frame must give both the press
    // and the release.
    if (input.getMouseButtonUp(0)) m_router.up(kMousePointer, mouse, m_layout, false);
    if (const float wheel = input.getAxis("Mouse ScrollWheel"); wheel != 0.0f) {
        // scrollUnder stands first because || would skip it when acted is already true. An axis
        // value of 0.3 makes 3 notches.
        acted = scrollUnder(mouse, wheel / kWheelAxisPerNotch) || acted;
    }

    std::vector<int> seen;
    for (const Touch& t : input.touches()) {
        seen.push_back(t.fingerId);
        acted = acted || t.phase != TouchPhase::Stationary || m_router.holding(t.fingerId) != nullptr;
        switch (t.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A start reported again is the same finger still down; a finger first
            // seen moving lost its start (a focus change) and counts as new.
            if (m_router.tracks(t.fingerId)) {
                m_router.move(t.fingerId, t.position, m_layout);
            } else {
                pointerDown(t.fingerId, t.position);
            }
            break;
        case TouchPhase::Ended: m_router.up(t.fingerId, t.position, m_layout, false); break;
        case TouchPhase::Canceled: m_router.up(t.fingerId, t.position, m_layout, true); break;
        }
    }
    // Fingers that vanished without ending let go without a click.
    for (int id : m_router.pointers()) {
        // Negative ids do not come from touches (scripted pointers start at -2), so their absence
        // from `seen` does not mean that they let go.
        if (id < 0) continue;
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
            m_router.up(id, {}, m_layout, true);
            acted = true;
        }
    }

    if (InputField* field = m_focus.get(); field && field->focused()) {
        // The order counts when all three arrive in one frame: text goes in first, Backspace acts
        // on the result, and Return ends the edit with both applied.
        if (!m_typed.empty()) field->typeText(m_typed);
        if (input.getKeyDown(Key::Backspace)) field->backspace();
        if (input.getKeyDown(Key::Return)) {
            m_focus.reset();
            field->endEdit();
        }
        acted = acted || input.getKeyDown(Key::Backspace) || input.getKeyDown(Key::Return);
    }
    // Dropped even when no field took it, so that keys typed during play do not turn up in a field
    // focused later.
    m_typed.clear();
    return acted;
}

// Climbs from the topmost graphic through the parent indices to the nearest enabled scroll view.
// If that view cannot be used the search ends there, and an outer view does not scroll in its
// place.
bool UiSystem::scrollUnder(Vec2 screen, float notches) {
    const WidgetNode* hit = m_layout.hitTest(screen);
    for (const WidgetNode* n = hit; n; n = n->parent >= 0 ? &m_layout.nodes()[static_cast<std::size_t>(n->parent)] : nullptr) {
        auto* view = n->object->getComponent<ScrollRect>();
        if (!view || !view->enabled()) continue;
        if (!PointerRouter::usable(*n)) return false;
        view->scrollWheel(notches);
        return true;
    }
    return false;
}

void UiSystem::keepFocusValid() {
    InputField* field = m_focus.get();
    if (!field) return;
    const WidgetNode* node = m_layout.find(field->gameObject());
    // A disabled field fails the selectable test, since a node names only enabled controls; an
    // inactive one has no node at all.
    if (field->focused() && node && node->selectable == field && PointerRouter::usable(*node)) return;
    m_focus.reset();
    field->endEdit();
}

void UiSystem::adoptEditedField() {
    for (Component* component : m_engine.componentsOfType(InputField::staticType())) {
        auto* field = static_cast<InputField*>(component);
        if (!field->focused() || field == m_focus.get()) continue;
        // The old edit ends before the new field is taken, so one field at a time receives the
        // text. The loop stops at the first field it adopts.
        if (InputField* old = m_focus.get()) old->endEdit();
        m_focus.reset(field);
        return;
    }
}

void UiSystem::buildDrawList() {
    m_drawList.clear();
    m_drawList.screenSize = m_screen;
    const InputField* focused = wantsTextInput() ? m_focus.get() : nullptr;
    const GameObject* caretText = focused && focused->textComponent ? &focused->textComponent->gameObject() : nullptr;
    for (const WidgetNode& node : m_layout.nodes()) {
        if (!node.graphic || node.drawAlpha <= 0.0f) continue;
        // Marks where this node's quads begin, so that the clip below cuts them and not those of
        // earlier nodes.
        const std::size_t first = m_drawList.quads.size();
        node.graphic->draw(m_drawList, m_fonts,
                           GraphicPlacement{node.rect, node.screenFromLocal, node.drawAlpha, node.pixelsPerUnit});
        if (node.clipped) m_drawList.clip(first, node.clipRect);
        // Added straight after its text, so the caret lies over the letters but under nodes drawn
        // later.
        if (node.object == caretText) addCaret(*focused);
    }
    m_drawList.finish();
}

void UiSystem::addCaret(const InputField& field) {
    // At 12.3 s the phase is 0.3 and the caret shows; at 12.7 s it is 0.7 and the caret is hidden.
    const double phase = std::fmod(m_engine.time().unscaledTime, kCaretBlinkPeriod);
    const Text& label = *field.textComponent;
    const TextLayout* laid = label.lastLayout();
    const WidgetNode* node = m_layout.find(label.gameObject());
    if (phase >= kCaretBlinkPeriod * 0.5 || !laid || !node) return;
    const Affine2& m = node->screenFromLocal;
    UiQuad q;
    // A quad is placed by its centre, so half the caret's size is added: for a height of 20 units
    // the offset is (1, 10).
    q.center = m.apply(laid->caret + Vec2{kCaretWidth * 0.5f, laid->caretHeight * 0.5f});
    q.size = Vec2{kCaretWidth, laid->caretHeight} * m.axisScale();
    q.rotation = m.rotation();
    q.color = label.color;
    q.color.a *= node->drawAlpha;
    m_drawList.quads.push_back(q);
}

}  // namespace engine::ui
