#pragma once
// A value picked by dragging along the control. onValueChanged(value) fires
// whenever the value changes: by a drag, or by code or a script setting a
// different value (not the same one, and not the scene file's start value).
// The slider moves its fill (anchors from the start to the value) and its
// handle (anchored at the value) as the value changes.

#include "engine/core/event.hpp"
#include "engine/ui/enum_field.hpp"
#include "engine/ui/field_write.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Reflected<Slider, Selectable> {
public:
    static constexpr const char* kTypeName = "Slider";
    static void reflect(TypeBuilder<Slider>& t);

    Slider() { pressedScale = 1.0f; }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged;  // (float value)

    float value() const { return m_value; }
    /// Clamped to the range (and rounded with wholeNumbers); fires
    /// onValueChanged when that differs from the current value.
    void setValue(float value);
    /// 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void awake() override;
    bool followsDrags() const override { return true; }

protected:
    void pressBegan(const PointerEvent& event) override { followPointer(event); }
    void dragged(const PointerEvent& event) override { followPointer(event); }

private:
    float constrain(float value) const;
    void followPointer(const PointerEvent& event);
    void moveVisuals();
    FieldWrite<float> valueField() const { return {m_value}; }
    void setValueField(FieldWrite<float> write);

    float m_value = 0.0f;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::SliderDirection> {
    static constexpr const char* kTypeName = "SliderDirection";
    static constexpr std::array<std::pair<ui::SliderDirection, std::string_view>, 4> kNames{{
        {ui::SliderDirection::LeftToRight, "LeftToRight"},
        {ui::SliderDirection::RightToLeft, "RightToLeft"},
        {ui::SliderDirection::BottomToTop, "BottomToTop"},
        {ui::SliderDirection::TopToBottom, "TopToBottom"},
    }};
};
}  // namespace engine
