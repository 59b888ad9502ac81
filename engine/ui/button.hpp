#pragma once
// A push button. onPress fires when it goes down, onRelease when it comes up
// (pedals and steering arrows act on these), onClick when a press is
// released over the button (menus act on this). Handlers bound in the scene
// file run before those added by code.

#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class Button : public Reflected<Button, Selectable> {
public:
    static constexpr const char* kTypeName = "Button";
    static void reflect(TypeBuilder<Button>& t);

    Event onClick;
    Event onPress;
    Event onRelease;

protected:
    void pressBegan(const PointerEvent&) override { onPress.invoke(); }
    void pressEnded(const PointerEvent&) override { onRelease.invoke(); }
    void clicked(const PointerEvent&) override { onClick.invoke(); }
};

}  // namespace engine::ui
