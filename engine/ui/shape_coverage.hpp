#pragma once
// The exact meaning of a quad's shape, edge and fill, written out on the CPU
// as the reference that the renderer's shader follows (and that tests and
// off-screen checks can use). Distances are in pixels in the quad's own
// frame (x along the quad's width after rotation, y up, origin at the centre);
// edges are softened over one pixel.

#include "engine/ui/ui_draw_list.hpp"

namespace engine::ui {

struct ShapeSample {
    float coverage = 0.0f;  // 0..1 of the pixel inside the shape and its fill
    float edge = 0.0f;      // 0..1 how much edgeColor replaces the fill colour there
};

/// Signed distance from the shape's outline, px: negative inside. Ellipses
/// use the scaled-circle distance, exact for circles and close for the
/// near-round ellipses that interfaces use.
float shapeDistance(const UiQuad& quad, Vec2 local);

/// The quad's point `local` (px from its centre, unrotated) is kept by its fill.
float fillMask(const UiQuad& quad, Vec2 local);

/// How much of the screen pixel centred at `screen` lies inside a clip
/// rectangle (px), softened over one pixel like the shapes.
float clipMask(const Rect& clip, Vec2 screen);

/// The sample at the screen pixel centre `screen`.
ShapeSample sampleShape(const UiQuad& quad, Vec2 screen);

}  // namespace engine::ui
