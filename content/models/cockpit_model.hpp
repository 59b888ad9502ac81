#pragma once
// The cockpit for the in-car view: the cabin (cockpit_cabin.hpp), the dials,
// the steering wheel, the needles and the air freshener.
//
// The steering wheel and the needles turn about their own local Y (the car
// sets their local Euler angles to (0, angle, 0)), so each hangs under a
// parent object whose rotation stands its Y axis up out of the wheel or the
// dial, towards the driver: a positive angle then turns them clockwise as
// the driver sees it. A needle at angle 0 points at its dial's zero mark.
//
//   Cockpit        (car frame) 0 interior trim and the dials' faces (darker by
//                  vertex colour), 1 the dials' marks and red zone (unlit, white
//                  and red by vertex colour)
//   SteeringWheel  (its column's frame) 0 rim and spokes (interior trim), 1 the hub badge (metal)
//   RevNeedle, SpeedNeedle (their dial's frame) 0 the needle
//   AirFreshener   (its pivot under the rear-view mirror, hanging down -Y) 0 string and card
//
// The interior material is white: every trim's colour is its vertex colour.

#include <glm/vec3.hpp>

#include "content/models/body_surface.hpp"
#include "engine/render/mesh.hpp"

namespace content::models {

/// Where the cockpit's moving parts hang: positions in the car's frame and
/// rotations as Euler angles (degrees, the engine's order).
struct CockpitLayout {
    glm::vec3 eye;
    glm::vec3 column;
    glm::vec3 columnRotation;
    glm::vec3 revCounter;
    glm::vec3 speedometer;
    glm::vec3 dialRotation;
    glm::vec3 freshener;  ///< where the air freshener's string is tied, under the rear-view mirror
};

CockpitLayout cockpitLayout(const CarDesign& design);

engine::render::Mesh buildCockpit(const BodySurface& surface);
engine::render::Mesh buildSteeringWheel();
engine::render::Mesh buildNeedle();
engine::render::Mesh buildAirFreshener();

/// Needle angle (degrees) at zero on both dials; marks run clockwise from it.
inline constexpr float kDialZero = -135.0f;
/// Rev counter: degrees per 1000 rpm (the car turns the needle 170 degrees
/// at an engine pitch of 1, which is 7000 rpm).
inline constexpr float kRevDegreesPer1000 = 170.0f / 7.0f;
/// Speedometer: degrees per 20 km/h. The car turns it by the driven wheels'
/// rpm × 1.3 / 20, and a 0.30 m wheel turns 8.84 rpm per km/h.
inline constexpr float kSpeedDegreesPer20 = 20.0f * 8.84f * 1.3f / 20.0f;

}  // namespace content::models
