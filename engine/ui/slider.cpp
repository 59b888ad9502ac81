/*
 * Keeps a number within its range and ties it to the pointer and to the fill and handle widgets.
 * Presses and drags run through followPointer and setNormalizedValue to setValue, the one place
 * that fires onValueChanged. A value from a file goes through setValueField and awake instead,
 * which stay silent.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .property("value", &Slider::valueField, &Slider::setValueField)
        .property("normalizedValue", &Slider::normalizedValue)
        .method("SetValue", &Slider::setValue);
}

float Slider::constrain(float value) const {
    // minValue may be the larger of the two, and std::clamp needs its bounds in order.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN and both infinities become the low end. A stored NaN would never equal itself, so
    // setValue would fire on every call.
    float v = std::isfinite(value) ? std::clamp(value, low, high) : low;
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float value) {
    const float v = constrain(value);
    if (v == m_value) return;
    m_value = v;
    // The value and visuals are settled before listeners run, so a listener reads the new value,
    // and one that sets it again stops at the test above.
    moveVisuals();
    onValueChanged.invoke({Value(static_cast<double>(m_value))});
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also works for a reversed range: from 10 down to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * (std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f));
}

void Slider::awake() {
    Selectable::awake();
    // The file's fields arrive in any order: settle the start value once all are in.
    m_value = constrain(m_value);
    moveVisuals();
}

void Slider::setValueField(FieldWrite<float> write) {
    if (write.fromFile) {
        // Stored unconstrained because the range may not have been read yet: 50 would be cut to 1
        // by the default range. awake constrains it later.
        m_value = write.value;
        return;
    }
    setValue(write.value);
}

void Slider::followPointer(const PointerEvent& event) {
    const Rect& r = event.rect;
    // The tiny lower bound keeps a control of zero width or height from dividing by zero.
    const Vec2 along = (event.localPosition - r.min) / glm::max(r.size, Vec2(1e-6f));
    float t = 0.0f;
    switch (direction) {
    case SliderDirection::LeftToRight: t = along.x; break;
    case SliderDirection::RightToLeft: t = 1.0f - along.x; break;
    case SliderDirection::BottomToTop: t = along.y; break;
    case SliderDirection::TopToBottom: t = 1.0f - along.y; break;
    }
    setNormalizedValue(t);
}

void Slider::moveVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // At t = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed. Anchors on both
    // axes are overwritten, so values set elsewhere do not last.
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {1.0f, 1.0f};
        if (reversed) {
            fill->anchorMin[axis] = 1.0f - t;
        } else {
            fill->anchorMax[axis] = t;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0.0f, 0.0f};
        handle->anchorMax = {1.0f, 1.0f};
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
    }
}

}  // namespace engine::ui
