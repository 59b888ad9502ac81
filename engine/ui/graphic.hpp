#pragma once
// Something the interface draws: an image or a text. A graphic is also what
// pointers hit: the topmost graphic under a pointer whose raycastTarget is
// set receives it (on behalf of the nearest control at or above it).

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine::ui {

class FontLibrary;

/// Where and how one graphic is drawn this frame.
struct GraphicPlacement {
    Rect rect;               // the widget's rectangle in its own frame, units
    Affine2 screenFromLocal; // units to screen pixels
    float alpha = 1.0f;      // the product of every alpha above it (canvas groups, disabled look)
    float pixelsPerUnit = 1.0f;  // the canvas scale
};

class Graphic : public Reflected<Graphic, Behaviour> {
public:
    static constexpr const char* kTypeName = "Graphic";
    static void reflect(TypeBuilder<Graphic>& t);

    Color color;
    bool raycastTarget = true;

    virtual void draw(UiDrawList& list, FontLibrary& fonts, const GraphicPlacement& placement) = 0;
    /// A pointer at `local` (units, the widget's frame) is on the graphic whose
    /// rectangle is `rect`. The whole rectangle by default; round graphics
    /// take only their disc, so the corners of a round button miss it.
    virtual bool hits(const Rect& rect, Vec2 local) const { return rect.contains(local); }

protected:
    /// A quad covering `local` (units, the widget's frame) on screen.
    static UiQuad quadFor(const Rect& local, const GraphicPlacement& placement);
};

}  // namespace engine::ui
