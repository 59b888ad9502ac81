// The five cars. Numbers are metres in the car's frame (see car_design.hpp);
// wheel positions match the templates' wheel pivots (a test keeps them in
// step). Keys of a line are (z, value) from the nose back.
#include "content/models/car_design.hpp"

namespace content::models {
namespace {

/// An sRGB colour from its hex code.
glm::vec3 hex(unsigned rgb) {
    // Each shift moves one byte down to the low eight bits and the mask drops the rest, so bits
    // above the lowest 24 have no effect. 0x1B2A4A gives 27, 42 and 74, which divide to about
    // 0.106, 0.165 and 0.290. The result stays in sRGB; no conversion to linear light happens
    // here.
    return glm::vec3(static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                     static_cast<float>(rgb & 0xFF)) /
           255.0f;
}

// Both arguments arrive by value and are moved into the result, so the braced lists written in the
// designs below are not copied again at this step.
PartGroup group(std::string name, std::vector<PartVariant> variants) { return {std::move(name), std::move(variants)}; }

/// The "Misc" group every car has: nothing (the stock look), a tow strap, a roof scoop.
PartGroup miscGroup() {
    // The first variant is PartKind::Empty, the same kind the Wings groups use for "None", so
    // fitting nothing is an ordinary entry in the list and not a special case.
    return group("Misc", {{"None", PartKind::Empty}, {"Tow Strap", PartKind::MiscTowStrap}, {"Roof Scoop", PartKind::MiscRoofScoop}});
}

/// Light rear-drive drift coupe: long bonnet, low roof, short deck.
CarDesign kestrel() {
    // Fields not assigned below, here the bulge and grilleBetweenLamps, keep whatever CarDesign
    // gives them by default.
    CarDesign d;
    // The name is the key that findCarDesign compares, and liveryImage puts it in its error text.
    // It has to be unique among the five, because the search stops at the first match.
    d.name = "Kestrel";
    // The two ends give a length of 1.975 + 2.325 = 4.3 m. The top, topHalfWidth, belt, halfWidth,
    // waist and floor lines start and end on exactly these values, so a change of length means
    // moving their end keys too. The livery code also divides by frontZ - rearZ, so the two must
    // differ.
    d.frontZ = 1.975f;
    d.rearZ = -2.325f;
    d.frontRake = 0.3f;
    d.rearRake = 0.12f;
    d.cornerRadius = 0.16f;
    // The axles sit at z 1.35 and -1.3, a wheelbase of 2.65 m. The rear one also helps to place
    // the livery's quarter panel: the smaller of the last door seam (-0.72) and the axle plus 0.55
    // (-0.75) is averaged with the axle, giving -1.025.
    d.wheels = {1.35f, -1.3f, 0.78f, 0.78f};
    d.archRadius = 0.37f;
    d.archFlare = 0.015f;
    d.bumperLine = 0.42f;
    // This has to be a reference: the lines are written through it straight into d, and a copy
    // would be lost on return.
    BodyLines& l = d.lines;
    // The cabin shows as a jump in this line: 0.835 at the cowl (z 0.5) climbs to 1.25 at the
    // front of the roof (z -0.2), then falls from 1.24 at z -1.0 to 0.985 at z -1.65. These four z
    // values are repeated in d.cabin below, so a key and its cabin value must move together.
    l.top = {{1.975f, 0.66f}, {1.93f, 0.71f}, {1.75f, 0.755f}, {1.2f, 0.80f}, {0.5f, 0.835f}, {-0.2f, 1.25f},
             {-0.55f, 1.275f}, {-1.0f, 1.24f}, {-1.65f, 0.985f}, {-2.2f, 0.965f}, {-2.325f, 0.93f}};
    l.crown = {{1.9f, 0.02f}, {0.5f, 0.03f}, {-0.2f, 0.05f}, {-1.0f, 0.05f}, {-1.65f, 0.03f}};
    // The top narrows from 0.77 ahead of the windscreen to about 0.6 along the roof and widens
    // again to 0.76 at the foot of the rear glass, which leans the cabin sides inwards.
    l.topHalfWidth = {{1.975f, 0.64f}, {1.6f, 0.74f}, {0.6f, 0.77f}, {-0.2f, 0.6f}, {-1.0f, 0.58f}, {-1.65f, 0.76f},
                      {-2.325f, 0.74f}};
    l.belt = {{1.975f, 0.62f}, {1.6f, 0.72f}, {0.5f, 0.79f}, {-0.6f, 0.82f}, {-1.7f, 0.9f}, {-2.325f, 0.885f}};
    l.halfWidth = {{1.975f, 0.83f}, {1.5f, 0.87f}, {0.0f, 0.88f}, {-1.4f, 0.89f}, {-2.325f, 0.865f}};
    // At both ends of all five cars the values keep the order floor, waist, belt, top: here 0.22,
    // 0.44, 0.62, 0.66 at the nose and 0.25, 0.56, 0.885, 0.93 at the tail. Keep that order when
    // editing any one of the four lines.
    l.waist = {{1.975f, 0.44f}, {0.0f, 0.52f}, {-2.325f, 0.56f}};
    // The floor is level at 0.15 between z 1.6 and -1.9 and rises towards both ends, to 0.22 at
    // the nose and 0.25 at the tail.
    l.floor = {{1.975f, 0.22f}, {1.6f, 0.15f}, {-1.9f, 0.15f}, {-2.325f, 0.25f}};
    d.cabin.cowlZ = 0.5f;
    d.cabin.roofFrontZ = -0.2f;
    d.cabin.roofRearZ = -1.0f;
    d.cabin.rearGlassZ = -1.65f;
    // Each pair is one window's front and rear z. The 0.08 m between -0.62 and -0.7 is left as a
    // pillar.
    d.cabin.sideWindows = {{0.48f, -0.62f}, {-0.7f, -1.1f}};
    // Seams must run from the nose back, because the livery code takes them by position: the first
    // two bound the front door, so its number disc is centred at (0.42 - 0.72) / 2 = -0.15, and
    // the last one limits the quarter panel.
    d.cabin.doorSeams = {0.42f, -0.72f};
    d.headlight = {LampShape::Wedge, {0.5f, 1.5f}, {0.52f, 0.6f}, 0.025f};
    d.taillight = {LampShape::Rectangle, {0.42f, 1.35f}, {0.72f, 0.82f}, 0.0f};
    d.cockpit = {{-0.36f, 1.06f, -0.5f}, 0.4f, 0.2f, 7500.0f};
    // The five groups come in the same order in every design. A variant's label belongs to the car
    // while its PartKind is shared: "Lip" here and "Chin" on the Brawler are both FrontLip, the
    // latter with an extra value of 1.4.
    d.groups = {
        group("FrontBumpers", {{"Stock", PartKind::FrontStock}, {"Lip", PartKind::FrontLip}, {"Splitter", PartKind::FrontSplitter},
                               {"Canards", PartKind::FrontCanards}}),
        group("RearBumpers", {{"Stock", PartKind::RearStock}, {"Diffuser", PartKind::RearDiffuser}, {"Track", PartKind::RearTrack}}),
        group("SideSkirts", {{"Stock", PartKind::SkirtStock}, {"Street", PartKind::SkirtStreet}, {"Wide", PartKind::SkirtWide}}),
        group("Wings", {{"None", PartKind::Empty}, {"Ducktail", PartKind::WingDucktail}, {"Swan Neck", PartKind::WingSwanNeck},
                        {"GT Wing", PartKind::WingGT}}),
        group("Exhaust", {{"Single", PartKind::ExhaustSingle}, {"Twin", PartKind::ExhaustTwin},
                          {"Side Exit", PartKind::ExhaustSideExit}}),
    };
    // The Misc group is stored apart from d.groups, so a loop over d.groups alone does not reach
    // it.
    d.misc = miscGroup();
    // liveryImage counts from 1, so the order here decides which number selects which livery. The
    // race number is drawn in the accent colour on a disc of the detail colour, so those two must
    // differ for it to be readable. Values beyond 0 to 99 would be clamped, and the Fade style
    // draws no number.
    d.liveries = {{LiveryStyle::Stripes, hex(0xF2F2F2), hex(0x1B2A4A), hex(0xF2F2F2), 86},
                  {LiveryStyle::Roundel, hex(0xFF3D5A), hex(0x101318), hex(0xF4F4F4), 7},
                  {LiveryStyle::Fade, hex(0x2EC4FF), hex(0x10131A), hex(0xF4F4F4), 13}};
    return d;
}

/// Turbo rear-drive muscle car: wide, a tall flat nose, a long bonnet with a
/// power bulge, a fastback roof.
CarDesign brawler() {
    CarDesign d;
    d.name = "Brawler";
    d.frontZ = 2.15f;
    d.rearZ = -2.45f;
    d.frontRake = 0.12f;
    d.rearRake = 0.05f;
    d.cornerRadius = 0.14f;
    d.wheels = {1.45f, -1.35f, 0.82f, 0.82f};
    d.archRadius = 0.38f;
    d.archFlare = 0.035f;
    d.bumperLine = 0.46f;
    BodyLines& l = d.lines;
    // The fastback is the long fall from 1.32 at z -0.95 to 1.03 at z -1.75, 0.8 m of slope
    // against 0.65 m on the Kestrel.
    l.top = {{2.15f, 0.78f}, {2.1f, 0.82f}, {1.8f, 0.85f}, {0.55f, 0.91f}, {-0.15f, 1.33f}, {-0.5f, 1.355f},
             {-0.95f, 1.32f}, {-1.75f, 1.03f}, {-2.3f, 1.0f}, {-2.45f, 0.97f}};
    l.crown = {{1.9f, 0.02f}, {0.55f, 0.025f}, {-0.15f, 0.045f}, {-0.95f, 0.045f}, {-1.75f, 0.025f}};
    l.topHalfWidth = {{2.15f, 0.8f}, {1.7f, 0.84f}, {0.6f, 0.83f}, {-0.15f, 0.64f}, {-0.95f, 0.62f}, {-1.75f, 0.82f},
                      {-2.45f, 0.8f}};
    l.belt = {{2.15f, 0.74f}, {1.5f, 0.82f}, {0.5f, 0.87f}, {-0.8f, 0.89f}, {-1.8f, 0.95f}, {-2.45f, 0.94f}};
    l.halfWidth = {{2.15f, 0.88f}, {1.7f, 0.915f}, {0.0f, 0.925f}, {-1.6f, 0.93f}, {-2.45f, 0.9f}};
    l.waist = {{2.15f, 0.52f}, {0.0f, 0.56f}, {-2.45f, 0.6f}};
    l.floor = {{2.15f, 0.24f}, {1.8f, 0.17f}, {-2.0f, 0.17f}, {-2.45f, 0.27f}};
    // The first and last keys are zero so that the bulge grows out of the bonnet and sinks back
    // into it. It ends at z 0.6, just ahead of the cowl at 0.55, and so stays clear of the
    // windscreen.
    l.bulge = {{2.0f, 0.0f}, {1.75f, 0.055f}, {0.8f, 0.065f}, {0.6f, 0.0f}};
    l.bulgeHalfWidth = 0.32f;
    d.cabin.cowlZ = 0.55f;
    d.cabin.roofFrontZ = -0.15f;
    d.cabin.roofRearZ = -0.95f;
    d.cabin.rearGlassZ = -1.75f;
    d.cabin.sideWindows = {{0.5f, -0.72f}, {-0.8f, -1.15f}};
    d.cabin.doorSeams = {0.48f, -0.82f};
    d.headlight = {LampShape::TwinRound, {0.42f, 1.0f}, {0.575f, 0.735f}, 0.0f};
    d.grilleBetweenLamps = true;
    d.taillight = {LampShape::Rectangle, {0.12f, 1.3f}, {0.8f, 0.88f}, 0.0f};
    d.cockpit = {{-0.38f, 1.12f, -0.45f}, 0.42f, 0.25f, 6500.0f};
    d.groups = {
        group("FrontBumpers", {{"Stock", PartKind::FrontStock}, {"Chin", PartKind::FrontLip, 1.4f}, {"Drag", PartKind::FrontDrag}}),
        group("RearBumpers", {{"Stock", PartKind::RearStock}, {"Valance", PartKind::RearValance}, {"Diffuser", PartKind::RearDiffuser}}),
        group("SideSkirts", {{"Stock", PartKind::SkirtStock}, {"Rocker", PartKind::SkirtStreet}, {"Wide", PartKind::SkirtWide, 1.2f}}),
        group("Wings", {{"None", PartKind::Empty}, {"Lip Spoiler", PartKind::WingLip}, {"Wicker Bill", PartKind::WingWicker},
                        {"Drag Wing", PartKind::WingGT, 1.05f}}),
        group("Exhaust", {{"Twin", PartKind::ExhaustTwin}, {"Quad", PartKind::ExhaustQuad}, {"Side Pipes", PartKind::ExhaustSidePipes}}),
    };
    d.misc = miscGroup();
    d.liveries = {{LiveryStyle::Stripes, hex(0x1D1D1F), hex(0xF5C400), hex(0xF5F0E6), 44},
                  {LiveryStyle::Roundel, hex(0xF5F0E6), hex(0xB3121F), hex(0xF5F0E6), 5},
                  {LiveryStyle::Block, hex(0x2B3A2B), hex(0xE8E0C8), hex(0x2B3A2B), 69}};
    return d;
}

/// All-wheel-drive turbo saloon: upright cabin with four doors, a short
/// bonnet with a scoop, a proper boot.
CarDesign monsoon() {
    CarDesign d;
    d.name = "Monsoon";
    d.frontZ = 2.125f;
    d.rearZ = -2.475f;
    d.frontRake = 0.2f;
    d.rearRake = 0.1f;
    d.cornerRadius = 0.16f;
    d.wheels = {1.4f, -1.35f, 0.8f, 0.8f};
    d.archRadius = 0.38f;
    d.archFlare = 0.025f;
    d.bumperLine = 0.46f;
    BodyLines& l = d.lines;
    // The boot is the nearly level stretch after the rear glass: the line drops from 1.41 to 1.06
    // between z -1.05 and -1.6, then loses only 0.02 by z -2.3.
    l.top = {{2.125f, 0.72f}, {2.07f, 0.77f}, {1.8f, 0.81f}, {0.75f, 0.9f}, {0.1f, 1.42f}, {-0.4f, 1.445f},
             {-1.05f, 1.41f}, {-1.6f, 1.06f}, {-2.3f, 1.04f}, {-2.475f, 0.99f}};
    l.crown = {{1.9f, 0.02f}, {0.75f, 0.025f}, {0.1f, 0.04f}, {-1.05f, 0.04f}, {-1.6f, 0.025f}};
    l.topHalfWidth = {{2.125f, 0.72f}, {1.6f, 0.79f}, {0.8f, 0.8f}, {0.1f, 0.66f}, {-1.05f, 0.65f}, {-1.6f, 0.79f},
                      {-2.475f, 0.77f}};
    l.belt = {{2.125f, 0.68f}, {1.5f, 0.8f}, {0.7f, 0.87f}, {-0.9f, 0.91f}, {-1.7f, 0.96f}, {-2.475f, 0.95f}};
    l.halfWidth = {{2.125f, 0.85f}, {1.6f, 0.895f}, {0.0f, 0.905f}, {-1.6f, 0.905f}, {-2.475f, 0.88f}};
    l.waist = {{2.125f, 0.5f}, {0.0f, 0.58f}, {-2.475f, 0.6f}};
    l.floor = {{2.125f, 0.24f}, {1.75f, 0.17f}, {-2.0f, 0.17f}, {-2.475f, 0.27f}};
    // This bulge is the raised part of the bonnet. It too starts and ends at zero, and it stops at
    // z 0.9, before the cowl at 0.75.
    l.bulge = {{1.55f, 0.0f}, {1.3f, 0.035f}, {1.0f, 0.04f}, {0.9f, 0.0f}};
    l.bulgeHalfWidth = 0.24f;
    d.cabin.cowlZ = 0.75f;
    d.cabin.roofFrontZ = 0.1f;
    d.cabin.roofRearZ = -1.05f;
    d.cabin.rearGlassZ = -1.6f;
    d.cabin.sideWindows = {{0.72f, -0.27f}, {-0.36f, -1.12f}};
    // Three seams make two doors a side. The number disc uses only the first two and lands at (0.7
    // - 0.31) / 2 = 0.195, on the front door. The quarter panel uses the last: -1.18 lies behind
    // the axle limit of -0.8, so its middle is (-1.18 - 1.35) / 2 = -1.265.
    d.cabin.doorSeams = {0.7f, -0.31f, -1.18f};
    d.headlight = {LampShape::Wedge, {0.48f, 1.5f}, {0.6f, 0.7f}, 0.015f};
    d.grilleBetweenLamps = true;
    d.taillight = {LampShape::Rectangle, {0.45f, 1.45f}, {0.8f, 0.9f}, 0.0f};
    d.cockpit = {{-0.37f, 1.16f, -0.2f}, 0.42f, 0.45f, 7000.0f};
    d.groups = {
        group("FrontBumpers", {{"Stock", PartKind::FrontStock}, {"Rally", PartKind::FrontRally}, {"Time Attack", PartKind::FrontCanards, 1.25f}}),
        group("RearBumpers", {{"Stock", PartKind::RearStock}, {"Sport", PartKind::RearValance, 0.7f}, {"Diffuser", PartKind::RearDiffuser}}),
        group("SideSkirts", {{"Stock", PartKind::SkirtStock}, {"Sport", PartKind::SkirtStreet}, {"Wide", PartKind::SkirtWide}}),
        group("Wings", {{"None", PartKind::Empty}, {"Trunk Lip", PartKind::WingLip, 0.8f}, {"Rally Wing", PartKind::WingRally},
                        {"Chassis Wing", PartKind::WingGT, 1.1f}}),
        group("Exhaust", {{"Single", PartKind::ExhaustSingle}, {"Twin", PartKind::ExhaustTwin}, {"Centre", PartKind::ExhaustCentre}}),
    };
    d.misc = miscGroup();
    d.liveries = {{LiveryStyle::Block, hex(0xF4F4F4), hex(0x1F5FBF), hex(0xF4F4F4), 23},
                  {LiveryStyle::Fade, hex(0x1F5FBF), hex(0xF4F4F4), hex(0xFFD23F), 55},
                  {LiveryStyle::Stripes, hex(0x3A3F47), hex(0xFF7A1A), hex(0xF4F4F4), 8}};
    return d;
}

/// Front-drive hatch: short, tall, a short bonnet and the roof running to a
/// near-upright tailgate.
CarDesign wren() {
    CarDesign d;
    d.name = "Wren";
    d.frontZ = 1.775f;
    d.rearZ = -2.08f;
    d.frontRake = 0.3f;
    d.rearRake = 0.28f;
    d.cornerRadius = 0.15f;
    d.wheels = {1.25f, -1.2f, 0.76f, 0.76f};
    d.archRadius = 0.37f;
    d.archFlare = 0.025f;
    d.bumperLine = 0.47f;
    BodyLines& l = d.lines;
    // There is no drop to a rear deck: the line is still at 1.34 at z -1.85 and ends at 1.26 at
    // the tail.
    l.top = {{1.775f, 0.74f}, {1.72f, 0.79f}, {1.5f, 0.84f}, {0.95f, 0.91f}, {0.3f, 1.42f}, {-0.3f, 1.45f},
             {-1.4f, 1.41f}, {-1.85f, 1.34f}, {-2.08f, 1.26f}};
    l.crown = {{1.5f, 0.02f}, {0.95f, 0.025f}, {0.3f, 0.045f}, {-2.08f, 0.04f}};
    l.topHalfWidth = {{1.775f, 0.66f}, {1.3f, 0.74f}, {0.95f, 0.75f}, {0.3f, 0.64f}, {-1.3f, 0.62f}, {-2.08f, 0.6f}};
    l.belt = {{1.775f, 0.7f}, {1.2f, 0.8f}, {0.8f, 0.86f}, {-1.0f, 0.93f}, {-2.08f, 0.97f}};
    l.halfWidth = {{1.775f, 0.8f}, {1.3f, 0.845f}, {0.0f, 0.855f}, {-1.3f, 0.855f}, {-2.08f, 0.835f}};
    l.waist = {{1.775f, 0.5f}, {0.0f, 0.58f}, {-2.08f, 0.62f}};
    l.floor = {{1.775f, 0.24f}, {1.45f, 0.17f}, {-1.75f, 0.17f}, {-2.08f, 0.27f}};
    d.cabin.cowlZ = 0.95f;
    d.cabin.roofFrontZ = 0.3f;
    d.cabin.roofRearZ = -1.85f;
    // Unlike on the other cars, this z has no key of its own in the top line. The glass takes only
    // the 0.15 m behind the roof's end at -1.85, and the tail follows 0.08 m later.
    d.cabin.rearGlassZ = -2.0f;
    // No other design sets this flag.
    d.cabin.hatch = true;
    d.cabin.sideWindows = {{0.92f, -0.4f}, {-0.48f, -1.55f}};
    d.cabin.doorSeams = {0.9f, -0.44f};
    d.headlight = {LampShape::Rectangle, {0.45f, 1.6f}, {0.63f, 0.73f}, 0.0f};
    d.taillight = {LampShape::Rectangle, {0.82f, 1.75f}, {0.8f, 1.02f}, 0.0f};
    d.cockpit = {{-0.36f, 1.17f, -0.05f}, 0.42f, 0.55f, 7800.0f};
    d.groups = {
        group("FrontBumpers", {{"Stock", PartKind::FrontStock}, {"Cup", PartKind::FrontLip}, {"Splitter", PartKind::FrontSplitter, 0.8f}}),
        group("RearBumpers", {{"Stock", PartKind::RearStock}, {"Cup", PartKind::RearValance, 0.6f}, {"Diffuser", PartKind::RearDiffuser}}),
        group("SideSkirts", {{"Stock", PartKind::SkirtStock}, {"Cup", PartKind::SkirtStreet, 0.8f}, {"Wide", PartKind::SkirtWide}}),
        group("Wings", {{"None", PartKind::Empty}, {"Roof Spoiler", PartKind::WingRoof}, {"Cup Wing", PartKind::WingGT, 0.85f}}),
        group("Exhaust", {{"Single", PartKind::ExhaustSingle}, {"Twin", PartKind::ExhaustTwin}, {"Centre", PartKind::ExhaustCentre}}),
    };
    d.misc = miscGroup();
    // The Roundel style also puts a disc of radius 0.26 on the bonnet, midway between nose and
    // cowl: (1.775 + 0.95) / 2 = 1.3625. It spans z 1.10 to 1.62 and so fits even this short
    // bonnet; a cowl much further forward would push it over the edge.
    d.liveries = {{LiveryStyle::Roundel, hex(0x3DDC84), hex(0xF4F4F4), hex(0x141414), 3},
                  {LiveryStyle::Stripes, hex(0xFFD23F), hex(0x141414), hex(0xFFD23F), 31},
                  {LiveryStyle::Fade, hex(0xFF3D5A), hex(0xFFD23F), hex(0xF4F4F4), 12}};
    return d;
}

/// Seven-gear rear-drive supercar: a wedge, very low, the cabin far forward,
/// high fenders over the wheels and a long engine cover.
CarDesign halcyon() {
    CarDesign d;
    d.name = "Halcyon";
    d.frontZ = 2.075f;
    d.rearZ = -2.425f;
    d.frontRake = 0.6f;
    d.rearRake = 0.05f;
    d.cornerRadius = 0.18f;
    d.wheels = {1.4f, -1.35f, 0.84f, 0.84f};
    d.archRadius = 0.36f;
    d.archFlare = 0.04f;
    d.bumperLine = 0.38f;
    BodyLines& l = d.lines;
    l.top = {{2.075f, 0.5f}, {2.0f, 0.56f}, {1.6f, 0.66f}, {0.85f, 0.76f}, {0.0f, 1.1f}, {-0.35f, 1.12f},
             {-0.7f, 1.09f}, {-1.6f, 0.96f}, {-2.3f, 0.94f}, {-2.425f, 0.9f}};
    // The negative keys are found only on this car. The deepest, -0.06, is at z 1.4, level with
    // the front axle, and the line returns to zero at the cowl before turning positive over the
    // roof.
    l.crown = {{1.8f, -0.04f}, {1.4f, -0.06f}, {0.85f, 0.0f}, {0.0f, 0.035f}, {-0.7f, 0.035f}, {-1.6f, -0.02f}, {-2.3f, 0.0f}};
    l.topHalfWidth = {{2.075f, 0.74f}, {1.5f, 0.8f}, {0.85f, 0.78f}, {0.0f, 0.6f}, {-0.7f, 0.6f}, {-1.6f, 0.82f},
                      {-2.425f, 0.8f}};
    l.belt = {{2.075f, 0.46f}, {1.7f, 0.62f}, {1.4f, 0.72f}, {0.8f, 0.74f}, {-0.4f, 0.76f}, {-1.35f, 0.84f}, {-2.425f, 0.86f}};
    l.halfWidth = {{2.075f, 0.86f}, {1.5f, 0.93f}, {0.2f, 0.94f}, {-1.4f, 0.97f}, {-2.425f, 0.93f}};
    l.waist = {{2.075f, 0.36f}, {0.0f, 0.44f}, {-2.425f, 0.52f}};
    l.floor = {{2.075f, 0.18f}, {1.7f, 0.12f}, {-2.0f, 0.12f}, {-2.425f, 0.22f}};
    d.cabin.cowlZ = 0.85f;
    d.cabin.roofFrontZ = 0.0f;
    d.cabin.roofRearZ = -0.7f;
    d.cabin.rearGlassZ = -1.6f;
    // One window covers the whole side, so no pillar gap is left.
    d.cabin.sideWindows = {{0.8f, -0.78f}};
    d.cabin.doorSeams = {0.75f, -0.85f};
    d.headlight = {LampShape::Wedge, {0.55f, 1.7f}, {0.43f, 0.48f}, 0.035f};
    d.taillight = {LampShape::Rectangle, {0.3f, 1.4f}, {0.78f, 0.83f}, 0.0f};
    d.cockpit = {{-0.36f, 0.95f, -0.25f}, 0.38f, 0.38f, 8500.0f};
    // Labels are no guide to the kind: "Race Diffuser" is RearTrack, while RearDiffuser appears as
    // "Carbon" with 0.8. Check the PartKind before changing an entry.
    d.groups = {
        group("FrontBumpers", {{"Stock", PartKind::FrontStock}, {"Carbon Lip", PartKind::FrontLip, 0.9f},
                               {"Race Splitter", PartKind::FrontSplitter, 1.2f}, {"Dive Planes", PartKind::FrontCanards}}),
        group("RearBumpers", {{"Stock", PartKind::RearStock}, {"Carbon", PartKind::RearDiffuser, 0.8f}, {"Race Diffuser", PartKind::RearTrack}}),
        group("SideSkirts", {{"Stock", PartKind::SkirtStock}, {"Carbon", PartKind::SkirtStreet}, {"Aero Blades", PartKind::SkirtBlades}}),
        group("Wings", {{"None", PartKind::Empty}, {"Active Lip", PartKind::WingDucktail, 0.6f}, {"Swan Neck", PartKind::WingSwanNeck},
                        {"Endurance Wing", PartKind::WingGT, 1.2f}}),
        group("Exhaust", {{"Twin", PartKind::ExhaustTwin}, {"Quad", PartKind::ExhaustQuad}, {"Centre", PartKind::ExhaustCentre}}),
    };
    d.misc = miscGroup();
    // Fade spreads its dots over the middle half of the car's length. With 4.5 m from nose to
    // tail, the accent starts to appear at z 2.075 - 1.125 = 0.95 and has taken over completely by
    // about -1.3.
    d.liveries = {{LiveryStyle::Fade, hex(0xB3121F), hex(0x101318), hex(0xF4F4F4), 1},
                  {LiveryStyle::Block, hex(0x101318), hex(0x2EC4FF), hex(0x101318), 10},
                  {LiveryStyle::Stripes, hex(0xF4F4F4), hex(0xB3121F), hex(0xF4F4F4), 77}};
    return d;
}

}  // namespace

// Returns the designs in a fixed order, the same list on each call.
const std::vector<CarDesign>& carDesigns() {
    // The list is built on the first call and kept until the program ends. Initialising a local
    // static is thread-safe in C++, and since the vector is const and never rebuilt, references
    // and pointers into it stay valid between calls.
    static const std::vector<CarDesign> designs = {kestrel(), brawler(), monsoon(), wren(), halcyon()};
    return designs;
}

// Looks a car up by its exact name, case included, with a linear search over the five. The caller
// gets a pointer into the shared list and must not delete it.
const CarDesign* findCarDesign(const std::string& name) {
    for (const CarDesign& design : carDesigns()) {
        // Taking the address is sound only because the loop variable is a reference; with a copy
        // the pointer would dangle as soon as the function returned.
        if (design.name == name) return &design;
    }
    // An unknown or empty name ends up here, so callers must test for null before using the
    // result.
    return nullptr;
}

}  // namespace content::models
