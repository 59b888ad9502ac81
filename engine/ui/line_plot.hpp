#pragma once
// LinePlot: a graph of values drawn as a line across the widget's rectangle,
// the first value at the left edge and the last at the right; `minimum` maps
// to the bottom edge and `maximum` to the top, values beyond them are held
// at the edges. Each segment is one thin rotated quad of the draw list.

#include <span>
#include <vector>

#include "engine/ui/graphic.hpp"

namespace engine::ui {

class LinePlot : public Reflected<LinePlot, Graphic> {
public:
    static constexpr const char* kTypeName = "LinePlot";
    static void reflect(TypeBuilder<LinePlot>& t);

    float minimum = 0.0f;
    float maximum = 1.0f;
    float lineWidth = 2.0f;  ///< units

    /// Replaces the values; keeps the storage, so a plot fed the same number
    /// of values each time allocates nothing after the first.
    void setValues(std::span<const float> values);
    const std::vector<float>& values() const { return m_values; }

    void draw(UiDrawList& list, FontLibrary& fonts, const GraphicPlacement& placement) override;

private:
    std::vector<float> m_values;
};

}  // namespace engine::ui
