#pragma once
// The cabin around the driver, in the cockpit model: the inner shell (roof
// lining, pillars, door cards), the dashboard with the binnacle over the
// dials, the centre stack and console with the gear lever, the seats, the sun
// visors and the rear-view mirror. Each surface goes into the part of its
// trim, which the cockpit paints in one shade.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/models/body_surface.hpp"
#include "content/models/surface_builder.hpp"

namespace content::models {

/// The cabin's surfaces by trim.
struct CabinTrim {
    SurfaceBuilder lining;       ///< roof lining, pillars, sun visors: light fabric
    SurfaceBuilder doorCards;    ///< door cards below the windows
    SurfaceBuilder softTrim;     ///< armrests, the dashboard's face, the console
    SurfaceBuilder dashTop;      ///< the top of the dashboard and the binnacle: dark, against glare
    SurfaceBuilder black;        ///< vents, the radio, the mirror's housing, the gear lever
    SurfaceBuilder seats;        ///< seat shells, bolsters and headrests
    SurfaceBuilder seatCentres;  ///< the seats' centre panels
    SurfaceBuilder mirrorSky;    ///< the mirror's glass: the rear window's sky (drawn unlit)
    SurfaceBuilder mirrorRoad;   ///< the mirror's glass: the road behind (drawn unlit)
};

/// Where the rear-view mirror hangs (car frame, m), its turn towards the
/// driver (Euler degrees) and its housing's width and height (m), sized to
/// the car's windscreen as the driver sees it.
struct MirrorPlace {
    glm::vec3 position;
    glm::vec3 rotation;
    glm::vec2 size;
};

/// Of the windscreen's height as seen from the driver's eye, the share the mirror's housing takes.
inline constexpr float kMirrorShareOfScreen = 0.11f;

MirrorPlace mirrorPlace(const BodySurface& surface);

/// Adds the whole cabin to `out`. `dialY` is the height of the dials' centres (m).
void addCabin(CabinTrim& out, const BodySurface& surface, float dialY);

}  // namespace content::models
