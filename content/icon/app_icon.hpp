#pragma once
// The game's application icon, drawn from shapes: a night-blue tile, a wheel
// caught mid-slide and the orange arc of its drift line, with tyre smoke
// trailing off the arc.

#include "engine/render/image.hpp"

namespace content::icon {

/// The icon at `size` × `size` pixels (16 to 1024), antialiased.
engine::render::Image drawAppIcon(int size);

}  // namespace content::icon
