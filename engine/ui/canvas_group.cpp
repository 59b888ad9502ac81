/*
 * Registers the group's alpha and its two input switches as fields under their member names.
 */
#include "engine/ui/canvas_group.hpp"

namespace engine::ui {

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine::ui
