#pragma once
// The root of an interface drawn over the screen. Its children are laid out
// in canvas units: the canvas covers the whole window, which is
// screen ÷ scale units wide and tall. With ScaleWithScreenSize the scale
// keeps the reference resolution's proportions, blending between matching
// the width (0) and the height (1) geometrically, so that the same layout
// reads on a 16:9 monitor and on a 19.5:9 phone. Canvases draw in
// ascending sortOrder (equal orders in scene order); later ones are on top.

#include "engine/core/behaviour.hpp"
#include "engine/ui/enum_field.hpp"

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Reflected<Canvas, Behaviour> {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void reflect(TypeBuilder<Canvas>& t);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f};  // units the layout is designed for
    /// 0 matches the width, 1 the height, between them a geometric blend.
    /// Height by default: a landscape game keeps its vertical room on wide phones.
    float matchWidthOrHeight = 1.0f;
    float scaleFactor = 1.0f;  // px per unit with ConstantPixelSize
    int sortOrder = 0;

    /// Screen pixels per canvas unit for a window of `screenPixels`; always > 0.
    float scaleFor(Vec2 screenPixels) const;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::CanvasScaleMode> {
    static constexpr const char* kTypeName = "CanvasScaleMode";
    static constexpr std::array<std::pair<ui::CanvasScaleMode, std::string_view>, 2> kNames{{
        {ui::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {ui::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
    }};
};
}  // namespace engine
