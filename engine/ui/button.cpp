/*
 * Registers the button's three events as fields under their member names.
 */
#include "engine/ui/button.hpp"

namespace engine::ui {

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick).field("onPress", &Button::onPress).field("onRelease", &Button::onRelease);
}

}  // namespace engine::ui
