#pragma once
// Children side by side, left to right in sibling order, each as wide as its
// own sizeDelta says, `spacing` units apart; vertically placed by
// childAlignment, or stretched to the group's height with controlChildHeight.
// It grows in width: fitContent makes the group exactly as wide as its row.

#include "engine/ui/enum_field.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine::ui {

enum class VerticalAlignment { Upper, Middle, Lower };

class HorizontalLayout : public Reflected<HorizontalLayout, LayoutGroup> {
public:
    static constexpr const char* kTypeName = "HorizontalLayout";
    static void reflect(TypeBuilder<HorizontalLayout>& t);

    float spacing = 0.0f;  // units between neighbours
    VerticalAlignment childAlignment = VerticalAlignment::Middle;
    bool controlChildHeight = false;

protected:
    Vec2 contentSize(const std::vector<RectTransform*>& children, Vec2 size) const override;
    int growthAxis() const override { return 0; }
    void place(const std::vector<RectTransform*>& children, const Rect& rect) override;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::VerticalAlignment> {
    static constexpr const char* kTypeName = "VerticalAlignment";
    static constexpr std::array<std::pair<ui::VerticalAlignment, std::string_view>, 3> kNames{{
        {ui::VerticalAlignment::Upper, "Upper"},
        {ui::VerticalAlignment::Middle, "Middle"},
        {ui::VerticalAlignment::Lower, "Lower"},
    }};
};
}  // namespace engine
