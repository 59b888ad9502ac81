#pragma once
// What a car looks like, as numbers: the body's lines along its length, where
// the wheels and windows sit, the lamps, the cockpit and the body-kit
// variants of each part group. One design per car template; the five cars
// are in car_designs.cpp.
//
// Car frame: X right, Y up, Z forward, metres; the origin on the ground
// between the axles' mid-point (the car's own origin in its template). The
// body is mirror-symmetric about x = 0: widths are half widths.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/models/curve_track.hpp"

namespace content::models {

/// Lines of the body over z (m). The section at each z is a rounded outline
/// through: the underside, the sill, the widest point (waist), the shoulder
/// (belt), the top edge (roof edge on the cabin, bonnet or deck edge
/// elsewhere) and the centre line on top.
struct BodyLines {
    CurveTrack top;           ///< y of the centre line on top: bonnet, roof, deck
    CurveTrack crown;         ///< how far the top edge sits below the centre line, m
    CurveTrack topHalfWidth;  ///< x of the top edge (roof edge on the cabin)
    CurveTrack belt;          ///< y of the shoulder, the crease under the windows
    CurveTrack halfWidth;     ///< x of the widest point
    CurveTrack waist;         ///< y of the widest point
    CurveTrack floor;         ///< y of the underside (raised at the ends)
    CurveTrack bulge;         ///< m the bonnet centre rises above the top line (0: none)
    float bulgeHalfWidth = 0.3f;  ///< x where the bulge's plateau ends
};

/// Where the four wheels sit, as in the car template's wheel pivots.
struct WheelPlacement {
    float frontZ = 1.35f;
    float rearZ = -1.3f;
    float frontX = 0.78f;   ///< half track of the front pivots (template x of FR)
    float rearX = 0.78f;
    float centreY = 0.30f;  ///< wheel centre above the ground at rest
    float radius = 0.30f;   ///< tyre radius in the car's scale
    float width = 0.215f;   ///< tyre width in the car's scale
};

/// The cabin: windscreen, roof and rear window along z.
struct Greenhouse {
    float cowlZ = 0.5f;         ///< foot of the windscreen
    float roofFrontZ = -0.2f;   ///< top of the windscreen
    float roofRearZ = -1.0f;    ///< top of the rear window
    float rearGlassZ = -1.6f;   ///< foot of the rear window (on the deck)
    /// The rear window sits in the tail face (a hatch) instead of a sloping screen.
    bool hatch = false;
    /// Side windows as z ranges, front first; a gap between two ranges is a pillar.
    std::vector<glm::vec2> sideWindows;
    /// Door shut lines on the sides: z of each vertical seam.
    std::vector<float> doorSeams;
};

enum class LampShape {
    Rectangle,  ///< the whole area, with rounded corners
    Round,      ///< an ellipse inside the area
    TwinRound,  ///< two ellipses side by side
    Wedge,      ///< a parallelogram whose outer end rises by `slant`
};

/// A lamp on an end of the body, mirrored to both sides of the car. It lies
/// on the body's surface, measured round the end: `across` in the end's u
/// (0..1 over the face from the centre line to its rim, 1..2 round the
/// plan-view corner; see BodySurface::endT), `height` in y.
struct LampSpec {
    LampShape shape = LampShape::Rectangle;
    glm::vec2 across{0.5f, 1.4f};
    glm::vec2 height{0.5f, 0.6f};  ///< m
    float slant = 0.0f;            ///< m the outer end rises above the inner end
};

/// Seat, steering wheel and dials, for the in-car view (left-hand drive).
struct CockpitSpec {
    glm::vec3 eye{-0.36f, 1.08f, -0.45f};  ///< driver's eye (the in-car camera anchor)
    float wheelDistance = 0.42f;           ///< m from the eye to the steering wheel, forwards
    float dashZ = 0.15f;                   ///< z of the dashboard's driver-side face
    float redline = 7000.0f;               ///< rpm where the rev counter's red zone starts (the template's MaxRPM)
};

enum class PartKind {
    Empty,          ///< the variant shows nothing (no wing)
    // Front bumpers
    FrontStock,
    FrontLip,
    FrontSplitter,
    FrontCanards,
    FrontRally,     ///< skid plate and lamp pods
    FrontDrag,      ///< long low nose with a deep chin
    // Rear bumpers
    RearStock,
    RearDiffuser,
    RearTrack,      ///< big diffuser and tow hook
    RearValance,
    // Side skirts
    SkirtStock,
    SkirtStreet,
    SkirtWide,
    SkirtBlades,    ///< skirts with vertical aero blades
    // Wings
    WingDucktail,
    WingLip,
    WingSwanNeck,
    WingGT,
    WingRoof,       ///< hatch roof spoiler
    WingWicker,     ///< flat bootlid blade with a Gurney flap
    WingRally,      ///< tall wing on wide pylons
    // Exhausts
    ExhaustSingle,
    ExhaustTwin,
    ExhaustQuad,
    ExhaustCentre,
    ExhaustSideExit,
    ExhaustSidePipes,
    // Misc
    MiscTowStrap,
    MiscRoofScoop,
};

/// One child of a part group: its name in the template and the shape it gets.
/// `size` scales the kind's shape (1 = the kind's usual proportions).
struct PartVariant {
    std::string name;
    PartKind kind = PartKind::Empty;
    float size = 1.0f;
};

struct PartGroup {
    std::string name;  ///< "FrontBumpers", ..., as under the template's "Model"
    std::vector<PartVariant> variants;
};

/// A livery's look: each style combines bold shapes that read from 20 m.
enum class LiveryStyle {
    Stripes,  ///< twin stripes over bonnet, roof and deck, a pin line and door numbers
    Roundel,  ///< big number discs on the doors and bonnet over a lower band
    Fade,     ///< the sides fade from the base to the accent through halftone dots, with a slash
    Block,    ///< a sponsor-style panel with a logo on each rear quarter and a bonnet stripe
};

struct LiveryDesign {
    LiveryStyle style = LiveryStyle::Stripes;
    glm::vec3 base{0.95f};    ///< sRGB: most of the body
    glm::vec3 accent{0.1f};   ///< sRGB: stripes, bands, the fade's far end
    glm::vec3 detail{0.95f};  ///< sRGB: roundel discs, logos, pin lines
    int number = 7;           ///< race number, 0..99
};

struct CarDesign {
    std::string name;  ///< the template's name
    float frontZ = 2.0f;   ///< nose
    float rearZ = -2.3f;   ///< tail
    /// m the top of each end face leans in per metre of height (the nose raked back).
    float frontRake = 0.3f;
    float rearRake = 0.1f;
    float cornerRadius = 0.18f;  ///< plan-view rounding of the body's four corners
    BodyLines lines;
    WheelPlacement wheels;
    float archRadius = 0.37f;  ///< m, wheel arch opening around the wheel centre
    float archFlare = 0.0f;    ///< m the body widens around the arches
    Greenhouse cabin;
    LampSpec headlight;
    LampSpec taillight;
    float bumperLine = 0.45f;  ///< y of the top of the bumpers on the end faces
    bool grilleBetweenLamps = false;  ///< a black grille across the nose between the headlights
    CockpitSpec cockpit;
    std::vector<PartGroup> groups;  ///< FrontBumpers, RearBumpers, SideSkirts, Wings, Exhaust
    PartGroup misc;                 ///< the "Misc" group at the car's root
    std::vector<LiveryDesign> liveries;  ///< livery n (n >= 1) is entry n - 1
};

/// The five cars, in the garage's order: Kestrel, Brawler, Monsoon, Wren, Halcyon.
const std::vector<CarDesign>& carDesigns();
/// nullptr for an unknown name.
const CarDesign* findCarDesign(const std::string& name);

}  // namespace content::models
