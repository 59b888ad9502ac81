/*
 * Adds the interface's component types to the registry the caller passes in, one call for each
 * type, and keeps no state of its own.
 */
#include "engine/ui/register_ui_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/horizontal_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/line_plot.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"

namespace engine::ui {

// Nothing here finds types by itself: a new component needs its include above and its own line
// below. The shared bases are entered too, with Graphic ahead of LinePlot and Text, and Selectable
// ahead of Slider and ScrollRect.
void registerUiTypes(TypeRegistry& types) {
    types.add<Canvas>();
    types.add<RectTransform>();
    types.add<CanvasGroup>();
    types.add<Graphic>();
    types.add<Image>();
    types.add<LinePlot>();
    types.add<Text>();
    types.add<Selectable>();
    types.add<Button>();
    types.add<Slider>();
    types.add<Toggle>();
    types.add<InputField>();
    types.add<ToggleGroup>();
    types.add<ScrollRect>();
    types.add<RectMask>();
    types.add<LayoutGroup>();
    types.add<HorizontalLayout>();
    types.add<GridLayout>();
}

}  // namespace engine::ui
