#pragma once
// Clips everything below a widget to the widget's rectangle: the viewport of
// a scroll view, a strip of entries that slides under a fixed frame. What
// lies outside is neither drawn nor reached by pointers. Masks inside masks
// show only what both leave visible. The clip is the screen rectangle that
// bounds the widget (exact for widgets that are not rotated). The widget's
// own graphic is not clipped by its own mask.

#include "engine/core/behaviour.hpp"

namespace engine::ui {

class RectMask : public Reflected<RectMask, Behaviour> {
public:
    static constexpr const char* kTypeName = "RectMask";
    static void reflect(TypeBuilder<RectMask>&) {}
};

}  // namespace engine::ui
