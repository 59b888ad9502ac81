#pragma once
// The layout of a generated city: where the streets, blocks, buildings, the
// open lot and the street furniture go. Pure data, made deterministically
// from a seed by generateCityPlan(); the meshes (city_meshes.hpp) and the
// scene objects (city_scene.hpp) are both built from it.
//
// Frame: the engine's world frame (Y up, Z forward, X right, metres). Plan
// rectangles lie on the ground, in (x, z). The spawn point stands 8 m inside
// the south edge of the lot and looks north (+Z) across it.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace content::city {

/// An axis-aligned rectangle on the ground: min and max are (x, z) in metres.
struct GroundRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 point) const;
    /// True when the two share some area (touching edges do not count).
    bool overlaps(const GroundRect& other) const;
    /// Shrunk by `margin` on every side (grown when negative).
    GroundRect inset(float margin) const;
};

/// Road and pavement dimensions shared by every city.
struct StreetDimensions {
    float laneWidth = 3.5f;       ///< m
    int lanes = 4;                ///< both directions together
    float pavementWidth = 4.0f;   ///< m, kerb edge to the building line
    float kerbHeight = 0.15f;     ///< m, pavement top above the road
    float roadWidth() const { return laneWidth * static_cast<float>(lanes); }
};

/// Facade looks, one material each (window grid textures differ in wall
/// colour, glass share and window size).
enum class FacadeStyle { Concrete, Brick, Glass, Stucco, Slate };
inline constexpr int kFacadeStyleCount = 5;

/// One box of a building; setbacks stack narrower tiers on wider ones.
struct BuildingTier {
    GroundRect footprint;
    float base = 0.0f;  ///< m above the road
    float top = 0.0f;   ///< m above the road
};

struct RoofDetail {
    enum class Kind { Plant, Tank, Antenna, StairHouse };
    Kind kind = Kind::Plant;
    glm::vec3 centre{0.0f};  ///< m, world; the middle of the detail's base
    glm::vec3 size{1.0f};    ///< m; a tank's x is its diameter
};

struct Building {
    std::vector<BuildingTier> tiers;  ///< bottom first; tier 0 stands on the pavement
    FacadeStyle style = FacadeStyle::Concrete;
    glm::vec3 tint{1.0f};     ///< multiplies the facade colour (sRGB), 0.8..1
    bool shopFront = false;   ///< the ground floor is glazed shops
    bool parapet = true;      ///< a low wall around the top tier's roof
    std::vector<RoofDetail> roof;

    const GroundRect& footprint() const { return tiers.front().footprint; }
    float height() const { return tiers.back().top; }
};

/// A raised block between streets: pavement all round, buildings, grass.
struct CityBlock {
    GroundRect area;  ///< from kerb edge to kerb edge
    std::vector<Building> buildings;
    std::vector<GroundRect> lawns;  ///< planted beds inside the block
    bool outerBand = false;  ///< one of the blocks that close the city off
};

/// A prop on the ground: street light, tree, barrier, cash marker.
struct Placement {
    glm::vec3 position{0.0f};  ///< m, world; the prop's base
    float yaw = 0.0f;          ///< degrees about +Y; 0 faces +Z, 90 faces +X
    int variant = 0;           ///< which model of the prop
};

/// A dashed or solid painted line, or a painted area, on the road.
struct Marking {
    GroundRect area;
    bool yellow = false;
};

/// A painted ring on the lot (the drift circle).
struct RingMarking {
    glm::vec2 centre{0.0f};  ///< (x, z), m
    float radius = 0.0f;     ///< m, to the middle of the line
    float width = 0.0f;      ///< m
};

/// The open car park at the spawn: road-level asphalt, painted, fenced by
/// guardrails with an opening in the middle of every side, where the
/// streets it replaced meet it. It takes 2 × 2 block cells and the streets
/// between them.
struct OpenLot {
    GroundRect area;  ///< road edge to road edge
    std::vector<Marking> markings;
    std::vector<RingMarking> rings;
};

/// A far tower that only gives the horizon a skyline.
struct SkylineTower {
    GroundRect footprint;
    float height = 0.0f;  ///< m
    FacadeStyle style = FacadeStyle::Glass;
};

/// A loop that background cars drive, in the right-hand lane of its streets.
struct TrafficRoute {
    std::vector<glm::vec3> points;  ///< m, world, in driving order; the loop closes from the last to the first
    float speed = 10.0f;            ///< m/s
    int cars = 1;                   ///< spread evenly round the loop
};

/// An aeroplane's loop in the sky and the far point its nose keeps turning to.
struct FlightPath {
    std::vector<glm::vec3> points;  ///< m, world
    glm::vec3 noseTowards{0.0f};    ///< m, world
    float speed = 60.0f;            ///< m/s
};

struct CityPlan {
    std::uint32_t seed = 0;
    StreetDimensions streets;
    std::vector<float> streetsAlongZ;  ///< x of each north-south street's centre line, m, west to east
    std::vector<float> streetsAlongX;  ///< z of each east-west street's centre line, m, south to north
    GroundRect roadNetwork;            ///< outer road edges of the perimeter streets
    GroundRect extent;                 ///< everything walkable, outer band included
    std::vector<CityBlock> blocks;
    OpenLot lot;
    std::vector<Marking> roadMarkings;
    std::vector<Placement> streetLights;  ///< base of the pole; yaw points the arm over the road
    std::vector<Placement> trees;         ///< variant 0..kTreeVariants-1
    std::vector<Placement> barriers;      ///< 4 m guardrail sections; yaw runs the rail along local X
    std::vector<Placement> cashMarkers;   ///< about 1 m above the road
    std::vector<SkylineTower> skyline;
    /// Advert billboards; the base between the posts, yaw turning the face (+Z) to the street.
    std::vector<Placement> billboards;
    std::vector<TrafficRoute> traffic;
    /// Centres of the street crossings where two routes' ways meet; each is a
    /// square one road wide whose cars take turns.
    std::vector<glm::vec2> trafficJunctions;
    std::vector<FlightPath> flights;
    glm::vec3 spawnPosition{0.0f};  ///< m, world
    float spawnYaw = 0.0f;          ///< degrees
};

inline constexpr int kTreeVariants = 3;
inline constexpr float kBarrierSectionLength = 4.0f;  ///< m
/// Guaranteed open square of the lot ahead of the spawn, m per side.
inline constexpr float kClearLotSize = 120.0f;

struct CityLayout {
    int columns = 6;            ///< blocks west to east
    int rows = 6;               ///< blocks south to north
    int lotColumn = 2;          ///< the lot's south-west cell; it also takes the cells east and north
    int lotRow = 1;
    float minBlock = 60.0f;     ///< m, block side kerb to kerb
    float maxBlock = 90.0f;     ///< m
    float lotSize = 140.0f;     ///< m, lot side road edge to road edge
    float outerBandDepth = 36.0f;  ///< m of buildings that close the city off
    /// A third traffic loop round the blocks east of the lot, across the lot's
    /// loop and along the perimeter's, so that cars meet at junctions.
    bool crossTownTraffic = true;
};

/// The city for `seed`: the same seed always gives the same plan.
CityPlan generateCityPlan(std::uint32_t seed, const CityLayout& layout = {});

/// The square of kClearLotSize ahead of the spawn that must stay open.
GroundRect clearLotSquare(const CityPlan& plan);

/// True when the point (x, z) lies on a road (streets and intersections,
/// the lot excluded).
bool onRoad(const CityPlan& plan, glm::vec2 point);
/// True when a street segment (a stretch between junctions) with this
/// middle point runs through the lot, which has no street paint or
/// furniture of its own.
bool insideLot(const CityPlan& plan, glm::vec2 segmentMiddle);

}  // namespace content::city
