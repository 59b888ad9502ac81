/*
 * Registers the fields graphics share and maps a widget's local rectangle to a screen quad: the
 * centre takes the whole transform, the size only its scale.
 */
#include "engine/ui/graphic.hpp"

namespace engine::ui {

void Graphic::reflect(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

UiQuad Graphic::quadFor(const Rect& local, const GraphicPlacement& placement) {
    UiQuad q;
    q.center = placement.screenFromLocal.apply(local.center());
    q.size = local.size * placement.screenFromLocal.axisScale();
    q.rotation = placement.screenFromLocal.rotation();
    return q;
}

}  // namespace engine::ui
