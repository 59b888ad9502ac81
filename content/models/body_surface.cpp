/*
 * Evaluates a car body from its design curves by splitting the work in two: t becomes a station (a
 * z and an x scale), and that z becomes a section outline on which s picks a spot. The two are
 * then combined, with the right half mirrored from the left, the bonnet bulge added and the end
 * rake applied last. The constructor works out the t breaks and the mesh sample lists once, and
 * the t conversions read those breaks afterwards. The forward evaluation and the s lookups share
 * one table of piece starts, so they agree on where each piece begins. Sections are not cached, so
 * point() rebuilds one from the curves on each call.
 */
#include "content/models/body_surface.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace content::models {
namespace {

constexpr float kHalfPi = 1.57079632679f;

/// Segments the body mesh gives each piece of a half section, in piece order.
constexpr std::array<int, kSectionPieceCount> kPieceSegments = {1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2};

// The counts add up to 14, so each mesh segment covers 0.5 / 14, about 0.036 of s. Changing a
// count shifts the s of the pieces around it, so callers should get s from sAt or sRange rather
// than store numbers.
constexpr int halfSegments() {
    int n = 0;
    for (int k : kPieceSegments) n += k;
    return n;
}

/// Start of each piece in a half section's s (0 .. 0.5).
constexpr std::array<float, kSectionPieceCount + 1> pieceStarts() {
    std::array<float, kSectionPieceCount + 1> starts{};
    int n = 0;
    for (int k = 0; k < kSectionPieceCount; ++k) {
        starts[static_cast<std::size_t>(k)] = 0.5f * static_cast<float>(n) / static_cast<float>(halfSegments());
        n += kPieceSegments[static_cast<std::size_t>(k)];
    }
    // The loop fills only the starts; this closing entry gives the last piece an end and makes the
    // halves meet at exactly 0.5.
    starts[kSectionPieceCount] = 0.5f;
    return starts;
}
constexpr auto kPieceStarts = pieceStarts();

// Pieces that are edges run from control point kEdgeStart[piece] to the next;
// corner pieces round control point kCorner[piece]. -1 where it does not apply.
constexpr std::array<int, kSectionPieceCount> kEdgeStart = {0, 1, 2, 3, -1, 4, -1, 5, -1, 6, -1, 7};
// The indices refer to Section::points and radii, so the order of the points in sectionAt must
// match both tables.
constexpr std::array<int, kSectionPieceCount> kCorner = {-1, -1, -1, -1, 4, -1, 5, -1, 6, -1, 7, -1};

/// Rounding radii (m) of the waist, shoulder, top edge and crown.
constexpr float kWaistRadius = 0.16f;
// These are upper limits: sectionAt shrinks them where the neighbouring edges are short.
constexpr float kShoulderRadius = 0.035f;
constexpr float kTopEdgeRadius = 0.07f;
constexpr float kCrownRadius = 0.25f;

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec2 direction(const glm::vec2& from, const glm::vec2& to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    // Control points can coincide: away from the arches the well roof equals the floor, so the
    // well wall has no length. The fixed direction avoids a division by zero and moves nothing
    // there, as the radii at both ends are zero.
    return length > 1e-7f ? d / length : glm::vec2(0.0f, 1.0f);
}

}  // namespace

// The design is copied, so later changes to the caller's object do not reach this surface or its
// stations.
BodySurface::BodySurface(const CarDesign& design) : m_design(design) { buildStations(); }

// A corner is a quadratic curve from a to b with the control point as its handle, so it leaves and
// joins the neighbouring edges along their own directions. Edge pieces stop one radius short of
// each end, at the same a and b, which leaves no gap between pieces.
glm::vec2 BodySurface::Section::at(int piece, float f) const {
    const auto p = static_cast<std::size_t>(piece);
    if (kCorner[p] >= 0) {
        const auto c = static_cast<std::size_t>(kCorner[p]);
        const glm::vec2 in = direction(points[c - 1], points[c]);
        const glm::vec2 out = direction(points[c], points[c + 1]);
        const glm::vec2 a = points[c] - in * radii[c];
        const glm::vec2 b = points[c] + out * radii[c];
        const float g = 1.0f - f;
        return g * g * a + 2.0f * g * f * points[c] + f * f * b;
    }
    const auto i = static_cast<std::size_t>(kEdgeStart[p]);
    const glm::vec2 d = direction(points[i], points[i + 1]);
    const glm::vec2 start = points[i] + d * radii[i];
    const glm::vec2 end = points[i + 1] - d * radii[i + 1];
    return glm::mix(start, end, f);
}

float BodySurface::floorY(float z) const { return m_design.lines.floor(z); }

// Each arch is a circle round the wheel centre, and the higher of arch and floor wins. With a
// centre at 0.30 and a radius of 0.37 the roof peaks at 0.67 directly above the wheel.
float BodySurface::wellY(float z) const {
    const WheelPlacement& w = m_design.wheels;
    float y = floorY(z);
    for (const float wheelZ : {w.frontZ, w.rearZ}) {
        const float dz = z - wheelZ;
        const float r = m_design.archRadius;
        if (std::abs(dz) < r) y = std::max(y, w.centreY + std::sqrt(r * r - dz * dz));
    }
    return y;
}

// The flare is full near the wheel and fades out further along. With an arch radius of 0.37 the
// reach is 0.67 m, so it is full up to about 0.37 m from the wheel centre. The larger of the two
// wheels' flares counts, so overlapping ones do not add up.
float BodySurface::halfWidth(float z) const {
    const WheelPlacement& w = m_design.wheels;
    float flare = 0.0f;
    for (const float wheelZ : {w.frontZ, w.rearZ}) {
        const float d = std::abs(z - wheelZ) / (m_design.archRadius + 0.3f);
        if (d < 1.0f) flare = std::max(flare, 1.0f - smoothstep(0.55f, 1.0f, d));
    }
    return m_design.lines.halfWidth(z) + m_design.archFlare * flare;
}

// The waist is raised exactly as in sectionAt; keep the two in step, or the belt could end up less
// than 0.08 m above the waist actually used.
float BodySurface::beltY(float z) const {
    const float waist = std::max(m_design.lines.waist(z), wellY(z) + 0.06f);
    return std::max(m_design.lines.belt(z), waist + 0.08f);
}

// Together with beltY this keeps the order well, waist, belt, top at each z, even where an arch
// rises above the design's own curves.
float BodySurface::topY(float z) const { return std::max(m_design.lines.top(z), beltY(z) + 0.02f); }

// The minimum gaps here keep the outline from folding over itself when curves come close: heights
// step upwards from well to top edge, and the half widths of belt and top edge step inwards from
// the body.
BodySurface::Section BodySurface::sectionAt(float z) const {
    const BodyLines& lines = m_design.lines;
    const WheelPlacement& wheels = m_design.wheels;
    const float floor = floorY(z);
    const float well = wellY(z);
    const float body = halfWidth(z);
    const float waist = std::max(lines.waist(z), well + 0.06f);
    const float belt = beltY(z);
    const float top = topY(z);
    // A negative crown raises the top edge above the centre line (fenders standing above the bonnet).
    const float crown = lines.crown(z);
    const float edgeY = std::max(top - crown, belt + 0.015f);
    const float beltHalf = body - 0.015f;
    const float topHalf = std::min(lines.topHalfWidth(z), beltHalf - 0.015f);
    const float sill = body - 0.06f;
    // The nearer axle decides the track, switching at the mid-point between the wheels.
    const float wheelX = z > 0.5f * (wheels.frontZ + wheels.rearZ) ? wheels.frontX : wheels.rearX;
    // Puts the well wall 0.07 m inside the tyre's inner face: a half track of 0.78 and a width of
    // 0.215 give 0.6025. The sill limit keeps some width for the well roof on narrow sections.
    const float inner = std::min(wheelX - 0.5f * wheels.width - 0.07f, sill - 0.02f);
    const bool bulging = !lines.bulge.empty();
    // With a bulge, the crown point moves outside the plateau so that its rounding does not fall
    // within the raised part, unless the 80 % limit pulls it back in on a narrow top.
    const float crownX = bulging ? std::min(lines.bulgeHalfWidth + 0.06f, 0.8f * topHalf) : 0.5f * topHalf;

    Section s;
    s.points = {glm::vec2(0.0f, floor),      glm::vec2(-inner, floor),     glm::vec2(-inner, well),
                glm::vec2(-sill, well),      glm::vec2(-body, waist),      glm::vec2(-beltHalf, belt),
                glm::vec2(-topHalf, edgeY),  glm::vec2(-crownX, top - 0.2f * crown), glm::vec2(0.0f, top)};
    s.radii = {0.0f, 0.0f, 0.0f, 0.0f, kWaistRadius, kShoulderRadius, kTopEdgeRadius, kCrownRadius, 0.0f};
    // A rounding may take at most 45 % of either edge it joins.
    for (std::size_t i = 1; i + 1 < s.points.size(); ++i) {
        // Two roundings sharing an edge therefore use at most 90 % of it, so the straight piece
        // between them cannot run backwards. A zero-length edge brings the radius down to zero.
        const float room = std::min(glm::length(s.points[i] - s.points[i - 1]), glm::length(s.points[i + 1] - s.points[i]));
        s.radii[i] = std::min(s.radii[i], 0.45f * room);
    }
    return s;
}

// Lambda grows from 0 at the nose's centre to the rim value, eases to 1 round the corner, and does
// the reverse at the tail. With a half width of 0.85 and a corner radius of 0.18 the rim value is
// about 0.79, which leaves 0.67 m of flat face on each side.
BodySurface::Station BodySurface::stationAt(float t) const {
    const CarDesign& d = m_design;
    const float r = d.cornerRadius;
    t = std::clamp(t, 0.0f, 1.0f);
    // Across x at the rim of a face the corner has taken r off the half width.
    const auto rimLambda = [&](float z) { return 1.0f - r / std::max(halfWidth(z), r + 0.05f); };
    if (t <= m_tBreaks[0]) return {d.frontZ, rimLambda(d.frontZ) * t / m_tBreaks[0]};
    if (t <= m_tBreaks[1]) {
        // Theta runs from a quarter turn at the rim down to zero at the body, so z starts at
        // frontZ and ends r behind it while lambda reaches 1. Both ends match the neighbouring
        // branches.
        const float theta = kHalfPi * (1.0f - (t - m_tBreaks[0]) / (m_tBreaks[1] - m_tBreaks[0]));
        const float z = d.frontZ - r * (1.0f - std::sin(theta));
        return {z, 1.0f - (1.0f - rimLambda(d.frontZ)) * (1.0f - std::cos(theta))};
    }
    if (t <= m_tBreaks[2]) {
        const float f = (t - m_tBreaks[1]) / (m_tBreaks[2] - m_tBreaks[1]);
        return {glm::mix(d.frontZ - r, d.rearZ + r, f), 1.0f};
    }
    if (t <= m_tBreaks[3]) {
        const float theta = kHalfPi * (t - m_tBreaks[2]) / (m_tBreaks[3] - m_tBreaks[2]);
        const float z = d.rearZ + r * (1.0f - std::sin(theta));
        return {z, 1.0f - (1.0f - rimLambda(d.rearZ)) * (1.0f - std::cos(theta))};
    }
    return {d.rearZ, rimLambda(d.rearZ) * (1.0f - t) / (1.0f - m_tBreaks[3])};
}

glm::vec3 BodySurface::warp(const glm::vec3& p) const {
    const CarDesign& d = m_design;
    // Height above the bumper line, eased in over 0.1 m so the lean has no kink.
    const float above = std::max(p.y - d.bumperLine, 0.0f);
    // The two forms meet at 0.1 m with the same value, 0.05, and the same slope, 1. A point 0.3 m
    // above the line has a lean of 0.25, so a rake of 0.3 moves it 0.075 m at the end face.
    const float lean = above < 0.1f ? above * above / 0.2f : above - 0.05f;
    // The lean fades to nothing 0.7 m in from each end, so the middle of the car keeps its z. Only
    // z changes, which is why sForHeight can search on y.
    const float front = smoothstep(d.frontZ - 0.7f, d.frontZ, p.z);
    const float rear = 1.0f - smoothstep(d.rearZ, d.rearZ + 0.7f, p.z);
    return {p.x, p.y, p.z - d.frontRake * lean * front + d.rearRake * lean * rear};
}

glm::vec3 BodySurface::evaluate(const Section& section, const Station& station, float s) const {
    s = std::clamp(s, 0.0f, 1.0f);
    const bool right = s > 0.5f;
    const float half = right ? 1.0f - s : s;
    // The search leaves out the final entry, so half = 0.5 falls in the last piece instead of past
    // the table. A value exactly on a boundary belongs to the piece that starts there.
    const auto upper = std::upper_bound(kPieceStarts.begin(), kPieceStarts.end() - 1, half);
    const int piece = std::max(static_cast<int>(upper - kPieceStarts.begin()) - 1, 0);
    const auto p = static_cast<std::size_t>(piece);
    const float f = (half - kPieceStarts[p]) / (kPieceStarts[p + 1] - kPieceStarts[p]);
    glm::vec2 q = section.at(piece, std::clamp(f, 0.0f, 1.0f));
    if (right) q.x = -q.x;
    const BodyLines& lines = m_design.lines;
    // The height test keeps the underside flat, since points near its centre line also have a
    // small x and would otherwise be lifted. The plateau is measured before lambda scales x, so
    // the bulge narrows with the section across the faces.
    if (!lines.bulge.empty() && q.y > section.points[5].y) {
        const float plateau = 1.0f - smoothstep(lines.bulgeHalfWidth - 0.1f, lines.bulgeHalfWidth, std::abs(q.x));
        q.y += lines.bulge(station.z) * plateau;
    }
    return warp({q.x * station.lambda, q.y, station.z});
}

glm::vec3 BodySurface::point(float t, float s) const {
    const Station station = stationAt(t);
    return evaluate(sectionAt(station.z), station, s);
}

glm::vec3 BodySurface::normal(float t, float s) const {
    constexpr float e = 1e-3f;
    // Clamping makes the difference one-sided at the ends of the ranges.
    const float t0 = std::max(t - e, 0.0f), t1 = std::min(t + e, 1.0f);
    const float s0 = std::max(s - e, 0.0f), s1 = std::min(s + e, 1.0f);
    glm::vec3 n = glm::cross(point(t, s1) - point(t, s0), point(t1, s) - point(t0, s));
    // On a face's centre line dP/dt vanishes; step off it.
    if (glm::length(n) < 1e-9f) n = glm::cross(point(t + 2 * e, s1) - point(t + 2 * e, s0), point(t + 3 * e, s) - point(t + e, s));
    const float length = glm::length(n);
    return length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Inverts the straight-run branch of stationAt. A z beyond the run gives the nearest end of it,
// never a t on a corner or face.
float BodySurface::tAtZ(float z) const {
    const CarDesign& d = m_design;
    const float f = (d.frontZ - d.cornerRadius - z) / (d.frontZ - d.rearZ - 2.0f * d.cornerRadius);
    return glm::mix(m_tBreaks[1], m_tBreaks[2], std::clamp(f, 0.0f, 1.0f));
}

// Lambda here is a fraction of the flat face, not Station::lambda: 1 gives the rim, where
// stationAt returns the smaller rim value.
float BodySurface::faceT(End end, float lambda) const {
    lambda = std::clamp(lambda, 0.0f, 1.0f);
    return end == End::Front ? lambda * m_tBreaks[0] : 1.0f - lambda * (1.0f - m_tBreaks[3]);
}

float BodySurface::bodyT(End end) const { return end == End::Front ? m_tBreaks[1] : m_tBreaks[2]; }

// The three ranges join without a jump at u = 1 and u = 2. Dividing by the run's length turns
// metres into t, so u = 2.5 is half a metre along the body from the corner. At the tail t falls as
// u grows.
float BodySurface::endT(End end, float u) const {
    u = std::max(u, 0.0f);
    const CarDesign& d = m_design;
    const float run = d.frontZ - d.rearZ - 2.0f * d.cornerRadius;
    const float bodyRun = m_tBreaks[2] - m_tBreaks[1];
    if (end == End::Front) {
        if (u <= 1.0f) return u * m_tBreaks[0];
        if (u <= 2.0f) return glm::mix(m_tBreaks[0], m_tBreaks[1], u - 1.0f);
        return std::min(m_tBreaks[1] + (u - 2.0f) / run * bodyRun, 1.0f);
    }
    if (u <= 1.0f) return 1.0f - u * (1.0f - m_tBreaks[3]);
    if (u <= 2.0f) return glm::mix(m_tBreaks[3], m_tBreaks[2], u - 1.0f);
    return std::max(m_tBreaks[2] - (u - 2.0f) / run * bodyRun, 0.0f);
}

// Halves the left side's range 30 times and mirrors the result for the right. Heights below the
// range end up at its start and heights above it at its end. An equal height moves the upper
// bound, so a level stretch gives its lowest s.
float BodySurface::sForHeight(float t, Side side, float y) const {
    const Station station = stationAt(t);
    const Section section = sectionAt(station.z);
    // Heights rise (not strictly) from the sill to the top edge on each side.
    float lo = sAt(SectionPiece::WellTop, Side::Left, 0.0f);
    float hi = sAt(SectionPiece::TopEdge, Side::Left, 1.0f);
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (evaluate(section, station, mid).y < y) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    const float s = 0.5f * (lo + hi);
    return side == Side::Left ? s : 1.0f - s;
}

// The right side swaps the two ends, because s runs downwards there.
SRange BodySurface::sRange(SectionPiece piece, Side side) const {
    const auto p = static_cast<std::size_t>(piece);
    if (side == Side::Left) return {kPieceStarts[p], kPieceStarts[p + 1]};
    return {1.0f - kPieceStarts[p + 1], 1.0f - kPieceStarts[p]};
}

// On the right a growing f makes s smaller, so f = 1 is the upper end of the piece on both sides.
float BodySurface::sAt(SectionPiece piece, Side side, float f) const {
    const auto p = static_cast<std::size_t>(piece);
    const float half = glm::mix(kPieceStarts[p], kPieceStarts[p + 1], f);
    return side == Side::Left ? half : 1.0f - half;
}

// Must use the same boundary rule as evaluate, so that a piece found here is the one point() draws
// from.
SectionPiece BodySurface::pieceAt(float s) const {
    const float half = s > 0.5f ? 1.0f - s : s;
    const auto upper = std::upper_bound(kPieceStarts.begin(), kPieceStarts.end() - 1, half);
    return static_cast<SectionPiece>(std::max(static_cast<int>(upper - kPieceStarts.begin()) - 1, 0));
}

// The breaks have to be set before the stations, because tAtZ reads them.
void BodySurface::buildStations() {
    const CarDesign& d = m_design;
    const float r = d.cornerRadius;
    // t is proportional to the distance travelled: across a face, round a corner, along the body.
    const float faceFront = halfWidth(d.frontZ) - r;
    const float faceRear = halfWidth(d.rearZ) - r;
    const float corner = r * kHalfPi;
    const float run = d.frontZ - d.rearZ - 2.0f * r;
    const float total = faceFront + corner + run + corner + faceRear;
    // With half widths of 0.85 at both ends, a corner radius of 0.18 and a run of 3.94 m the total
    // is about 5.85 m, and the breaks fall near 0.115, 0.163, 0.837 and 0.885.
    m_tBreaks = {faceFront / total, (faceFront + corner) / total, (faceFront + corner + run) / total,
                 (faceFront + corner + run + corner) / total};

    // Stations along the run: an even spacing, plus the arches (finely, and just
    // either side of where the arch meets the floor) and the cabin's lines.
    std::vector<float> features;
    const WheelPlacement& w = d.wheels;
    for (const float wheelZ : {w.frontZ, w.rearZ}) {
        // Squared distance along z from the wheel centre to where the arch circle crosses the
        // floor. It is not positive when the circle does not cut through the floor's level, and
        // the full radius is used then.
        const float floorGap = d.archRadius * d.archRadius - std::pow(floorY(wheelZ) - w.centreY, 2.0f);
        const float meet = floorGap > 0.0f ? std::sqrt(floorGap) : d.archRadius;
        // The sine crowds the samples towards the ends of the arch, where the circle is steepest.
        // Dividing by 3.5 stops the outermost at about 97 % of the way, leaving the edge itself to
        // the pair just outside.
        for (int k = -3; k <= 3; ++k) features.push_back(wheelZ + meet * std::sin(kHalfPi * static_cast<float>(k) / 3.5f));
        features.push_back(wheelZ + meet + 0.002f);
        features.push_back(wheelZ - meet - 0.002f);
    }
    for (const float z : {d.cabin.cowlZ, d.cabin.roofFrontZ, d.cabin.roofRearZ, d.cabin.rearGlassZ}) features.push_back(z);
    const float zStart = d.frontZ - r;
    const float zEnd = d.rearZ + r;
    std::vector<float> zs{zStart, zEnd};
    for (const float z : features) {
        // The margin keeps features off the corners and prevents slivers beside the two end
        // stations.
        if (z < zStart - 0.01f && z > zEnd + 0.01f) zs.push_back(z);
    }
    constexpr float kSpacing = 0.25f;
    const int steps = static_cast<int>(std::ceil((zStart - zEnd) / kSpacing));
    for (int i = 1; i < steps; ++i) {
        const float z = zStart - (zStart - zEnd) * static_cast<float>(i) / static_cast<float>(steps);
        // An even station within 8 cm of a feature is dropped in its favour. Even stations are at
        // least 12.5 cm apart, so they do not push each other out.
        const bool nearFeature = std::any_of(zs.begin(), zs.end(), [&](float f) { return std::abs(f - z) < 0.08f; });
        if (!nearFeature) zs.push_back(z);
    }
    // Descending z gives ascending t.
    std::sort(zs.begin(), zs.end(), std::greater<>());

    m_meshTs.clear();
    m_meshTs.push_back(0.0f);
    for (int k = 0; k <= 3; ++k) m_meshTs.push_back(glm::mix(m_tBreaks[0], m_tBreaks[1], static_cast<float>(k) / 3.0f));
    // The first and last entries are skipped because the corner loops already add the t of both
    // ends of the run.
    for (std::size_t i = 1; i + 1 < zs.size(); ++i) m_meshTs.push_back(tAtZ(zs[i]));
    for (int k = 0; k <= 3; ++k) m_meshTs.push_back(glm::mix(m_tBreaks[2], m_tBreaks[3], static_cast<float>(k) / 3.0f));
    m_meshTs.push_back(1.0f);

    // Left half from the underside up, the centre line on top, then the
    // right half's mirror image running back down.
    std::vector<float> half;
    for (int p = 0; p < kSectionPieceCount; ++p) {
        const int segments = kPieceSegments[static_cast<std::size_t>(p)];
        for (int k = 0; k < segments; ++k) {
            half.push_back(glm::mix(kPieceStarts[static_cast<std::size_t>(p)], kPieceStarts[static_cast<std::size_t>(p) + 1],
                                    static_cast<float>(k) / static_cast<float>(segments)));
        }
    }
    // Each piece contributes its start but not its end, so no value is repeated. The full list has
    // 14 + 1 + 14 = 29 entries, and its ends, 0 and 1, are the same place on the underside's
    // centre line.
    m_meshSs = half;
    m_meshSs.push_back(0.5f);
    for (auto it = half.rbegin(); it != half.rend(); ++it) m_meshSs.push_back(1.0f - *it);
}

}  // namespace content::models
