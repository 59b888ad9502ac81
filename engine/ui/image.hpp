#pragma once
// A coloured shape or a sprite filling the widget's rectangle: panels
// (rounded rectangles with a thin edge), round buttons, gauge rings and arcs,
// bars. fillAmount trims the shape for bars (Horizontal, Vertical) and for
// rings and arcs (Radial): a rev arc is a Ring with a Radial fill.

#include <string>

#include "engine/ui/enum_field.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };
enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Reflected<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";
    static void reflect(TypeBuilder<Image>& t);

    /// An image asset path under the content folder, tinted by the colour;
    /// empty for a flat colour.
    std::string sprite;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 12.0f;   // units, RoundedRectangle
    float ringThickness = 8.0f;   // units, Ring
    float edgeWidth = 1.0f;       // units; the edge shows only with an edge colour
    Color edgeColor{0.0f, 0.0f, 0.0f, 0.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;       // 0..1
    float fillOrigin = 90.0f;      // degrees from the widget's +x axis, counter-clockwise, where a Radial fill starts
    bool fillClockwise = true;

    void draw(UiDrawList& list, FontLibrary& fonts, const GraphicPlacement& placement) override;
    /// Circles and rings take the ellipse inscribed in the rectangle (a ring
    /// its hole too: a round button drawn as a ring is pressed anywhere on it).
    bool hits(const Rect& rect, Vec2 local) const override;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ImageShape> {
    static constexpr const char* kTypeName = "ImageShape";
    static constexpr std::array<std::pair<ui::ImageShape, std::string_view>, 4> kNames{{
        {ui::ImageShape::Rectangle, "Rectangle"},
        {ui::ImageShape::RoundedRectangle, "RoundedRectangle"},
        {ui::ImageShape::Circle, "Circle"},
        {ui::ImageShape::Ring, "Ring"},
    }};
};
template <>
struct EnumNames<ui::FillMethod> {
    static constexpr const char* kTypeName = "FillMethod";
    static constexpr std::array<std::pair<ui::FillMethod, std::string_view>, 4> kNames{{
        {ui::FillMethod::None, "None"},
        {ui::FillMethod::Horizontal, "Horizontal"},
        {ui::FillMethod::Vertical, "Vertical"},
        {ui::FillMethod::Radial, "Radial"},
    }};
};
}  // namespace engine
