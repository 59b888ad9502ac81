#pragma once
// The car body as one smooth surface P(t, s), shared by the body mesh and by
// everything that sits on it (glass, bumpers, skirts, shut lines), so that
// the parts follow the panels exactly.
//
//   t in [0, 1] runs along the car: 0 is the centre of the nose's face, then
//     out to the face's rim, round the plan-view corner, along the body to
//     the tail's corner and in across the tail face to its centre at 1.
//   s in [0, 1] runs round the section: 0 under the centre line, up the left
//     side (-x) to 0.5 on the centre line on top, down the right side to 1.
//
// A section is a rounded outline through fixed control points (underside,
// wheel-well wall, sill, waist, shoulder, top edge, crown); every piece of it
// owns a fixed slice of s, so a given s lands on the same feature (the
// shoulder, the window line) all along the car. The end faces are the end
// sections pulled in across x to the centre line; a rake then leans their
// upper part inwards. With t growing towards the tail and s as above, the
// surface faces along cross(dP/ds, dP/dt): outwards.

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/models/car_design.hpp"

namespace content::models {

/// Pieces of a half section, from the underside up to the centre line on top.
enum class SectionPiece {
    Floor,      ///< underside, centre line to the wheel-well wall
    WellWall,   ///< inner wall of the wheel well (zero height away from the arches)
    WellTop,    ///< roof of the wheel well, out to the arch lip
    LowerSide,  ///< from the sill up towards the waist
    Waist,      ///< the rounded widest part
    Side,       ///< the door panel up to the shoulder
    Shoulder,   ///< the crease under the windows
    Glass,      ///< the side window line (cabin) or the bonnet's edge
    TopEdge,    ///< the roof edge (A/C pillars), or the bonnet's rounded edge
    Top,        ///< the roof or bonnet panel
    Crown,      ///< the rounded part of the top
    Centre,     ///< out to the centre line (the bonnet bulge sits here)
};
inline constexpr int kSectionPieceCount = 12;

enum class Side { Left, Right };
enum class End { Front, Rear };

/// s range [first, second] of a piece on one side, ordered so that first < second.
struct SRange {
    float first;
    float second;
};

class BodySurface {
public:
    explicit BodySurface(const CarDesign& design);

    const CarDesign& design() const { return m_design; }

    glm::vec3 point(float t, float s) const;
    /// Outward unit normal (by differences).
    glm::vec3 normal(float t, float s) const;
    /// The point pushed out along the normal by `offset` metres.
    glm::vec3 offsetPoint(float t, float s, float offset) const { return point(t, s) + normal(t, s) * offset; }

    /// t of the station at z along the body (between the plan-view corners).
    float tAtZ(float z) const;
    /// t on an end face: lambda 0 at its centre line, 1 at its rim.
    float faceT(End end, float lambda) const;
    /// t where the body's straight run starts (front) or ends (rear): the plan-view corners lie beyond.
    float bodyT(End end) const;
    /// t from an end, measured round it: u in 0..1 crosses the face from its
    /// centre line to its rim, 1..2 goes round the plan-view corner, and past
    /// 2 each unit is a metre along the body.
    float endT(End end, float u) const;
    /// s on one side where the section at t reaches height y (the lowest
    /// such s from the sill upwards; clamped to the top edge).
    float sForHeight(float t, Side side, float y) const;

    SRange sRange(SectionPiece piece, Side side) const;
    /// s at fraction f (0..1) through a piece, going upwards (away from the underside).
    float sAt(SectionPiece piece, Side side, float f) const;
    SectionPiece pieceAt(float s) const;

    /// Stations and section points the body mesh is sampled at.
    const std::vector<float>& meshTs() const { return m_meshTs; }
    const std::vector<float>& meshSs() const { return m_meshSs; }

    /// The unwarped section values at z: y of the belt, top edge and floor;
    /// half widths of the body and top edge.
    float beltY(float z) const;
    float topY(float z) const;
    float floorY(float z) const;
    float halfWidth(float z) const;
    /// y of the wheel-well roof at z (the floor away from the arches).
    float wellY(float z) const;

    /// Leans a point of an end face as the body's ends are leant (rake); for
    /// parts built flat against an end face.
    glm::vec3 warp(const glm::vec3& p) const;

private:
    struct Station {
        float z;
        float lambda;  ///< x scale: 1 along the body, less round the corners and across the faces
    };
    struct Section {
        /// Control points of the left half (x <= 0), underside first.
        std::array<glm::vec2, 9> points;
        std::array<float, 9> radii;
        glm::vec2 at(int piece, float f) const;
    };

    Station stationAt(float t) const;
    Section sectionAt(float z) const;
    glm::vec3 evaluate(const Section& section, const Station& station, float s) const;
    void buildStations();

    CarDesign m_design;
    std::array<float, 4> m_tBreaks{};  ///< ends of: front face, front corner, body run, rear corner
    std::vector<float> m_meshTs;
    std::vector<float> m_meshSs;
};

}  // namespace content::models
