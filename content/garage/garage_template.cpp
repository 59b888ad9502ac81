/*
 * Builds the garage scene as one Json tree of objects and components. garageTemplate makes the
 * hotspot list once and hands it to the controller's fields, the hotspot points and the canvas,
 * then gathers these with the camera, light, spawn point, viewpoints and showroom under a single
 * root. The controller is tied to other objects by path strings such as Canvas/Main, written from
 * below the root, so an object's name and the paths that mention it must change together. Several
 * lists are matched by index alone, and in the viewpoint, part name and part price lists element 0
 * belongs to the overview.
 */
#include "content/garage/garage_template.hpp"

#include <fmt/format.h>

#include "content/garage/garage_pictures.hpp"
#include "content/garage/showroom_models.hpp"
#include "engine/core/math.hpp"

namespace content::garage {
namespace {

// The car stands on the turntable facing -Z, so its nose points at the
// viewpoints in front of the orbit pivot and the overview sees it three-quarter front.
constexpr float kSpawnHeight = 0.12f;  // m, just above the turntable
// Used twice in garageTemplate, as the height of the pivot and as the amount taken off each
// viewpoint's eye, so the two stay in step when it changes.
constexpr float kPivotHeight = 0.6f;   // m

// A camera place given as eye and target instead of angles; lookingFrom works out the rotation.
// The name becomes the object's name under CAM and so part of its path.
struct Viewpoint {
    const char* name;
    glm::vec3 eye;     ///< m, world
    glm::vec3 target;  ///< m, world: what the viewpoint frames
};

// Element 0 the overview, then one per category in category order.
const std::array<Viewpoint, 10> kViewpoints{{
    {"Overview", {-3.9f, 1.55f, -4.6f}, {0.0f, 0.45f, 0.0f}},
    {"Car", {-5.4f, 2.0f, -6.2f}, {0.0f, 0.5f, 0.0f}},
    {"Paint", {-6.8f, 2.7f, 0.6f}, {0.0f, 0.5f, 0.0f}},
    {"Wheel", {-3.0f, 0.55f, -2.7f}, {-0.8f, 0.35f, -1.3f}},      // side low
    {"FrontBumper", {-1.2f, 0.6f, -5.2f}, {0.0f, 0.4f, -2.0f}},  // front low
    {"RearBumper", {1.2f, 0.7f, 5.2f}, {0.0f, 0.45f, 2.0f}},
    {"SideSkirts", {-4.4f, 0.45f, 0.2f}, {-0.8f, 0.3f, 0.0f}},    // side low
    {"Wing", {1.6f, 2.7f, 4.8f}, {0.0f, 1.1f, 1.8f}},             // rear high
    {"Exhaust", {0.9f, 0.4f, 4.2f}, {0.3f, 0.3f, 2.1f}},          // rear low
    {"Vinyls", {-5.4f, 1.3f, -0.4f}, {0.0f, 0.6f, 0.0f}},
}};

// What the tuning screen calls each category, in category order from 1.
constexpr std::array<const char*, kCategories.size()> kCategoryNames{
    "CARS", "PAINT", "RIMS", "FRONT BUMPER", "REAR BUMPER", "SIDE SKIRTS", "WING", "EXHAUST", "LIVERY"};

Json vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Gives the Euler angles that a "rotation" member takes, for a camera at eye aimed at target. The
// two points must differ, since a zero-length direction cannot be normalized.
Json lookingFrom(glm::vec3 eye, glm::vec3 target) {
    return vec(engine::eulerFromQuat(engine::lookRotation(glm::normalize(target - eye))));
}

// A reference is an object with the single member "ref". Paths start at a child of the root, as in
// Menu/Click_Buy, and leave out the root's own name.
Json objectRef(std::string_view path) { return Json{{"ref", path}}; }

// Prefix and name are joined as they are, so the prefix has to bring its own trailing slash:
// "CAM/" and "Wing" give CAM/Wing. The order of the names is kept, which is what index-matched
// lists rely on.
Json refs(std::string_view prefix, const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const std::string& name : names) list.push_back(objectRef(fmt::format("{}{}", prefix, name)));
    return list;
}

// Makes one component, not an object. Mesh and material names are bare and get their garage
// folders here. Everything drawn through this is marked static, so it does not suit a part that is
// meant to move.
Json renderer(std::string_view mesh, std::vector<std::string> materials, bool castShadows = true) {
    Json list = Json::array();
    for (const std::string& material : materials) list.push_back({{"asset", "materials/garage/" + material}});
    return {{"type", "MeshRenderer"},
            {"fields", {{"mesh", {{"asset", fmt::format("models/garage/{}", mesh)}}}, {"materials", list},
                        {"isStatic", true}, {"castShadows", castShadows}}}};
}

// Components must arrive as an array even when there is just one, which is why callers wrap them
// in Json::array: a bare braced list of name and value pairs would turn into a JSON object.
// Children are not a parameter; callers add them to the result afterwards.
Json object(std::string_view name, glm::vec3 position, Json components, glm::vec3 rotation = glm::vec3(0.0f)) {
    return {{"name", name}, {"position", vec(position)}, {"rotation", vec(rotation)}, {"components", std::move(components)}};
}

/// The lift's amber service beacon on top of its post, blinking as long as the garage is open.
Json liftBeacon() {
    // Placed relative to its post, whose own origin is 1.8 m up, so the light ends up at 3.8 m. It
    // casts no shadows.
    return object("Beacon", {0.0f, 2.0f, 0.0f},
                  Json::array({{{"type", "Light"},
                                {"fields", {{"type", "Point"}, {"color", {1.0, 0.62, 0.15, 1}}, {"intensity", 2.5},
                                            {"range", 5.0}, {"shadows", "None"}}}},
                               {{"type", "light_anim"}, {"fields", {{"interval", 0.7}}}}}));
}

Json showroom() {
    Json room{{"name", "Showroom"}, {"children", Json::array()}};
    // Refers to the array inside room, so each push below lands in the returned value. Pushing a
    // named object copies it, therefore its children have to be set before the push; later changes
    // would not reach the room.
    Json& parts = room["children"];
    // Floor, glow, turntable, walls and lamps are drawn without casting shadows; the chest, tyres
    // and lift keep the default and do cast them.
    Json floor = object("Floor", {0, 0, 0}, Json::array({renderer("Floor", {"Floor"}, false)}));
    // The box is 1 m thick and centred half a metre down, which puts its upper face exactly at
    // height 0, level with the floor's origin.
    floor["children"] = Json::array({object("Collider", {0, -0.5f, 0},
                                            Json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {30, 1, 30}}}}}}))});
    parts.push_back(floor);
    parts.push_back(object("FloorGlow", {0, 0, 0}, Json::array({renderer("FloorGlow", {"FloorGlow"}, false)})));
    Json turntable = object("Turntable", {0, 0, 0}, Json::array({renderer("Turntable", {"Turntable"}, false)}));
    // The collider's centre sits at half the turntable's height, so the box reaches from the floor
    // to kTurntableHeight. The spawn height has to stay above that if the turntable is made
    // taller.
    turntable["children"] = Json::array({object("Rim", {0, 0, 0}, Json::array({renderer("TurntableRim", {"TurntableRim"}, false)})),
                                         object("Collider", {0, kTurntableHeight / 2, 0},
                                                Json::array({{{"type", "BoxCollider"},
                                                              {"fields", {{"size", {4.4f, kTurntableHeight, 4.4f}}}}}}))});
    parts.push_back(turntable);
    parts.push_back(object("Walls", {0, 0, 0}, Json::array({renderer("Walls", {"Wall"}, false)})));
    parts.push_back(object("AccentStripe", {0, 0, 0}, Json::array({renderer("AccentStripe", {"Accent"}, false)})));
    for (int i = 0; i < 3; ++i) {
        // The three boxes hang at x = -2.4, 0 and 2.4, each 0.4 m below kRoomHeight.
        parts.push_back(object(fmt::format("Softbox{}", i), {-2.4f + 2.4f * static_cast<float>(i), kRoomHeight - 0.4f, 0},
                               Json::array({renderer("Softbox", {"Softbox"}, false)}), {0, 0, 0}));
    }
    int light = 0;
    // Each value is used twice, as x along the back wall and as z along the side wall. The shared
    // counter gives the back wall the even names and the side wall the odd ones, WallLight0 to
    // WallLight7 in all.
    for (float along : {-9.0f, -3.0f, 3.0f, 9.0f}) {
        parts.push_back(object(fmt::format("WallLight{}", light++), {along, 3.9f, kRoomHalf - 0.05f},
                               Json::array({renderer("WallLight", {"Softbox"}, false)})));
        // Same mesh as on the back wall, given a quarter turn for the side wall and likewise kept
        // 5 cm inside kRoomHalf.
        parts.push_back(object(fmt::format("WallLight{}", light++), {kRoomHalf - 0.05f, 3.9f, along},
                               Json::array({renderer("WallLight", {"Softbox"}, false)}), {0, 90, 0}));
    }
    Json chest = object("ToolChest", {12.2f, 0.53f, -3.5f}, Json::array({renderer("ToolChest", {"ToolChest"})}), {0, -90, 0});
    // A child at the chest's origin, so the trim follows the chest's position and rotation and
    // needs none of its own.
    chest["children"] = Json::array({object("Trim", {0, 0, 0}, Json::array({renderer("ToolChestTrim", {"Steel"})}))});
    parts.push_back(chest);
    parts.push_back(object("TyreStack", {-8.5f, 0, 11.6f}, Json::array({renderer("TyreStack", {"Rubber", "Steel"})})));
    parts.push_back(object("TyreStack2", {-7.7f, 0, 11.9f}, Json::array({renderer("TyreStack", {"Rubber", "Steel"})}), {0, 30, 0}));
    // side is a sign: the posts stand at z = 3 - 1.6 = 1.4 and 3 + 1.6 = 4.6, and the same sign
    // chooses the name and the arm's direction.
    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "LiftLeft" : "LiftRight";
        Json post = object(name, {11.0f, 1.8f, 3.0f + 1.6f * side}, Json::array({renderer("LiftPost", {"Steel"})}));
        // Dropping the arm by the post's own 1.8 m brings its origin back to floor level. One arm
        // gets half a turn, so the pair point opposite ways.
        Json arm = object("Arm", {0.0f, -1.8f, 0.0f}, Json::array({renderer("LiftArm", {"LiftArm"})}), {0, side < 0 ? 180.0f : 0.0f, 0});
        post["children"] = Json::array({arm});
        // Must happen before the post is pushed. Only the right post carries the beacon.
        if (side > 0) post["children"].push_back(liftBeacon());
        parts.push_back(post);
    }
    return room;
}

/// What the tenth press of the money button reveals: a neon sign on the back wall.
/// The free-cash offer under the header's cash. Its own cash line stays
/// clear, since the header already shows the money and follows the store.
Json rewardOffer() {
    // An instance of another template, adjusted through overrides by path within it. The Bank text
    // gets zero alpha, so it is still there but does not show.
    return {{"template", "ui/RewardOffer"},
            {"name", "RewardOffer"},
            {"overrides",
             Json::array({{{"path", "Offer"}, {"type", "RectTransform"}, {"fields", {{"anchoredPosition", {-22, -96}}}}},
                          {{"path", "Offer/Bank"}, {"type", "Text"}, {"fields", {{"color", {0, 0, 0, 0}}}}}})}};
}

// The neon sign that the controller's objectToOpen field refers to by the name "Secret".
Json secret() {
    Json sign = object("Secret", {4.0f, 3.4f, kRoomHalf - 0.1f},
                       Json::array({{{"type", "TextMesh"},
                                     {"fields", {{"text", "DRIFT CLUB\nMEMBERS ONLY"}, {"characterSize", 0.6},
                                                 {"color", palette::kAccent.json()}, {"fontStyle", "DejaVuSansBold"}}}}}),
                       {0, 180, 0});
    // Starts switched off, so that the sign stays hidden until something activates it.
    sign["active"] = false;
    return sign;
}

/// Locks the console's OK button for a while after the cooldown code was sent.
Json consoleLock(const GarageSettings& settings) {
    return {{"name", "ConsoleLock"},
            {"components", Json::array({{{"type", "ButtonCooldown"},
                                         {"fields", {{"myButton", objectRef("Canvas/Console/Box/Ok")},
                                                     {"inputField", objectRef("Canvas/Console/Box/Code")},
                                                     {"timerText", objectRef("Canvas/Console/Box/Timer")},
                                                     {"cooldownCode", settings.cooldownCode}}}}})}};
}

/// Hides the main menu's orbit hint once the player has tapped or clicked.
Json orbitHint() {
    // The field called game_name takes the hint object here, not a text.
    return {{"name", "OrbitHint"},
            {"components", Json::array({{{"type", "clicker"}, {"fields", {{"game_name", objectRef("Canvas/Main/OrbitHint")}}}}})}};
}

Json soundsOf() {
    Json sounds = Json::array();
    // The names double as asset names under audio/ and as object names, and menuFields refers to
    // them as Menu/Click_Simple and so on; a renamed clip has to be changed there too.
    for (const char* clip : {"Click_Simple", "Click_Buy", "Click_Error"}) {
        sounds.push_back({{"name", clip},
                          {"components", Json::array({{{"type", "AudioSource"},
                                                       {"fields", {{"clip", {{"asset", fmt::format("audio/{}", clip)}}},
                                                                   {"playOnAwake", false}, {"spatial", false},
                                                                   {"volume", 0.7}}}}})}});
    }
    return sounds;
}

// Works out every field of the MenuNew component. The lists are prepared first, then the returned
// object ties each field to a path or a value. Most paths lead into the canvas, which garageCanvas
// builds separately, so both sides must agree on names and on the number of bars and labels.
Json menuFields(const GarageSettings& settings, const std::vector<HotspotSpec>& hotspots) {
    Json cars = Json::array();
    for (const std::string& car : settings.cars) cars.push_back({{"template", car}});
    std::vector<std::string> viewpoints, targetNames, labels, bars, stats;
    for (const Viewpoint& v : kViewpoints) viewpoints.push_back(v.name);
    // Builds two lists in step, so that entry i of targets and entry i of screen_points belong to
    // the same hotspot: entry 0 pairs Hotspots/PAINT with Label0.
    for (std::size_t i = 0; i < hotspots.size(); ++i) {
        targetNames.push_back(hotspots[i].name);
        labels.push_back(fmt::format("Label{}", i));
    }
    std::vector<std::string> rpmLabels, scaleLabels;
    for (int i = 0; i < kDynoBars; ++i) bars.push_back(fmt::format("Bar{}", i));
    for (int i = 0; i < kDynoRpmLabels; ++i) rpmLabels.push_back(fmt::format("Rpm{}", i));
    for (int i = 0; i < kDynoScaleLines; ++i) scaleLabels.push_back(fmt::format("Scale{}", i));
    // The rows' order fixes their index in stat_bars. Each name grows into the path of the row's
    // fill, for example Canvas/Tuning/CarStats/Power/Track/Fill.
    for (const char* row : {"Power", "Weight", "Drive", "Gears"}) stats.push_back(fmt::format("{}/Track/Fill", row));
    Json engineIcons = Json::array(), trackIcons = Json::array(), trackPrices = Json::array();
    for (int slot = 0; slot < kEngineSlots; ++slot) engineIcons.push_back(fmt::format("textures/garage/engine_{}", slot));
    // Icon and price are added in the same pass, so both lists have one entry per track in the
    // file's order. The index within the path keeps the pictures apart even if two tracks share a
    // scene.
    for (std::size_t i = 0; i < settings.tracks.size(); ++i) {
        trackIcons.push_back(fmt::format("textures/garage/tracks/{}/{}", i, settings.tracks[i].scene));
        trackPrices.push_back(settings.tracks[i].price);
    }
    const std::string panel = "Canvas/Settings/Panel/";
    // Element 0 of both is the overview, which is no category.
    Json partNames = Json::array({""});
    // The leading 0 shifts the prices by one to match the viewpoint indices:
    // settings.partPrices[1], the price for "Paint", lands at index 2, where partNames holds
    // "PAINT" and kViewpoints its camera place.
    Json partPrices = Json::array({0});
    for (int price : settings.partPrices) partPrices.push_back(price);
    for (const char* name : kCategoryNames) partNames.push_back(name);
    // The library makes an object of this list only because each entry is a pair starting with a
    // string; a single entry of another shape would turn the whole result into an array.
    return {
        {"MainMenuGroup", objectRef("Canvas/Main")},
        {"SelectionModeGroup", objectRef("Canvas/Selection")},
        {"TuningGroup", objectRef("Canvas/Tuning")},
        {"SettingsGroup", objectRef("Canvas/Settings")},
        {"TracksMenu", objectRef("Canvas/Tracks")},
        {"EngineMenu", objectRef("Canvas/Engines")},
        {"SuspensionMenu", objectRef("Canvas/Suspension")},
        {"Console", objectRef("Canvas/Console")},
        {"paint_menu", objectRef("Canvas/Tuning/Paint")},
        {"DayBonusMenu", objectRef("Canvas/DayBonus")},
        {"Loading", objectRef("Canvas/Loading")},
        {"CAM", objectRef("CAM")},
        {"CamTargets", refs("CAM/", viewpoints)},
        {"targets", refs("Hotspots/", targetNames)},
        {"screen_points", refs("Canvas/Selection/Hotspots/", labels)},
        {"canvas", objectRef("Canvas/Selection/Hotspots")},
        {"selectionbutton", objectRef("Canvas/Main/Selection")},
        {"Selection_Glow", objectRef("Canvas/Main/SelectionGlow")},
        {"Race_Glow", objectRef("Canvas/Selection/RaceGlow")},
        {"Tint", objectRef("Canvas/Tint")},
        {"cars", cars},
        {"Spawn", objectRef("Spawn")},
        {"car_name", objectRef("Canvas/Header/CarName")},
        {"cash_text", objectRef("Canvas/Header/Cash/Amount")},
        {"Click_Simple", objectRef("Menu/Click_Simple")},
        {"Click_Buy", objectRef("Menu/Click_Buy")},
        {"Click_Error", objectRef("Menu/Click_Error")},
        {"part_prices", partPrices},
        {"price_text", objectRef("Canvas/Tuning/Bar/Price")},
        {"part_title", objectRef("Canvas/Tuning/Bar/Title")},
        {"car_stats", objectRef("Canvas/Tuning/CarStats")},
        {"install_button", objectRef("Canvas/Tuning/Bar/Install")},
        {"part_names", partNames},
        {"stat_bars", refs("Canvas/Tuning/CarStats/", stats)},
        {"engines_icon", engineIcons},
        {"engine_icon", objectRef("Canvas/Engines/Box/Picture")},
        {"engine_price", objectRef("Canvas/Engines/Box/Price")},
        {"engine_power", objectRef("Canvas/Engines/Box/Power")},
        {"engine_name_text", objectRef("Canvas/Engines/Box/Name")},
        {"dyno_bars", refs("Canvas/Engines/Box/Dyno/", bars)},
        {"dyno_peak", objectRef("Canvas/Engines/Box/Dyno/Peak")},
        {"dyno_torque", objectRef("Canvas/Engines/Box/Dyno/Torque")},
        {"dyno_rpm_labels", refs("Canvas/Engines/Box/Dyno/", rpmLabels)},
        {"dyno_scale_labels", refs("Canvas/Engines/Box/Dyno/", scaleLabels)},
        {"camber_slider", objectRef("Canvas/Suspension/Panel/Camber/Slider")},
        {"drop_slider", objectRef("Canvas/Suspension/Panel/Drop/Slider")},
        {"radius_slider", objectRef("Canvas/Suspension/Panel/Radius/Slider")},
        {"tracks_icon", trackIcons},
        {"tracks_price", trackPrices},
        {"current_track_icon", objectRef("Canvas/Tracks/Box/Picture")},
        {"track_price", objectRef("Canvas/Tracks/Box/Name")},
        {"go_track_text", objectRef("Canvas/Tracks/Box/Go/Label")},
        {"highligted_color", settings.highlightedColour.json()},
        {"disabled_color", settings.disabledColour.json()},
        {"countText", objectRef("Canvas/Header/Count")},
        {"objectToOpen", objectRef("Secret")},
        {"cash_code", settings.cashCode},
        {"cash_code2", settings.cashCode2},
        {"community_url", settings.communityUrl},
        {"volume_slider", objectRef(panel + "Volume/Slider")},
        {"music_slider", objectRef(panel + "Music/Slider")},
        {"music", {{"template", "util/MusicPlayer"}}},
        {"gearbox_toggle", objectRef(panel + "Gearbox/Toggle")},
        {"tilt_toggle", objectRef(panel + "Tilt/Toggle")},
        {"shadows_toggle", objectRef(panel + "Shadows/Toggle")},
        {"graphics_text", objectRef(panel + "Graphics/Button/Label")},
        {"prize_text", objectRef(panel + "Prize/Label")},
        {"prize_stakes", Json(settings.prizeStakes)},
        {"game_version", settings.gameVersion},
        {"name_field", objectRef(panel + "Name/Field")},
        {"server_field", objectRef("Canvas/Settings/Online/Server")},
        {"server_message", objectRef("Canvas/Settings/Online/Message")},
        {"online_message", objectRef("Canvas/Main/OnlineMessage")},
    };
}

}  // namespace

// The last number of each row is an index in kViewpoints, so PAINT with 2 leads to "Paint" and
// RIMS with 3 to "Wheel". Index 0, the overview, and 1, the car choice, have no point on the car.
// Names must be unique, as they also name the objects the controller refers to. Reordering
// kViewpoints or the categories means renumbering here.
std::vector<HotspotSpec> garageHotspots() {
    return {
        {"PAINT", -0.3f, 0.95f, -1.3f, 2},       {"RIMS", -0.85f, 0.35f, -1.3f, 3},
        {"FRONT BUMPER", 0.0f, 0.42f, -2.2f, 4},  {"REAR BUMPER", 0.6f, 0.55f, 2.2f, 5},
        {"SKIRTS", -0.9f, 0.25f, 0.2f, 6},       {"WING", 0.0f, 1.2f, 2.0f, 7},
        {"EXHAUST", -0.5f, 0.3f, 2.3f, 8},       {"LIVERY", -0.9f, 0.65f, -0.3f, 9},
    };
}

Json garageTemplate(const GarageSettings& settings) {
    // Made once and shared by the controller's fields, the points and the canvas, because those
    // three are matched by position in this list.
    const std::vector<HotspotSpec> hotspots = garageHotspots();
    Json menu{{"name", "Menu"},
              {"components", Json::array({{{"type", "MenuNew"}, {"fields", menuFields(settings, hotspots)}},
                                          {{"type", "TimeScaleOne"}},
                                          {{"type", "GraphicSettings"}}})},
              {"children", soundsOf()}};
    // Appended to the children that soundsOf supplied, so the lock and the hint sit beside the
    // sounds under Menu.
    menu["children"].push_back(consoleLock(settings));
    menu["children"].push_back(orbitHint());

    // The camera starts at the same eye and target as the first viewpoint, so changing that table
    // entry moves both.
    const Viewpoint& overview = kViewpoints[0];
    Json camera{{"name", "Main Camera"},
                {"tag", "MainCamera"},
                {"position", vec(overview.eye)},
                {"rotation", lookingFrom(overview.eye, overview.target)},
                {"components", Json::array({{{"type", "Camera"},
                                             {"fields", {{"fieldOfView", 42}, {"farClipPlane", 80},
                                                         {"background", "SolidColor"},
                                                         {"backgroundColor", {0.035, 0.04, 0.05, 1}}}}},
                                            {{"type", "AudioListener"}}})}};
    // Light from above, so the car casts its shadow onto the turntable; the
    // "sky" is the studio the paint reflects: bright softboxes over a dark room.
    Json sun{{"name", "Sun"},
             {"tag", "Light"},
             {"rotation", {78, 25, 0}},
             {"components",
              Json::array({{{"type", "Light"},
                            {"fields", {{"color", {1.0, 0.97, 0.92, 1}}, {"intensity", 1.5}, {"shadows", "Soft"},
                                        {"shadowStrength", 0.85}, {"shadowDistance", 30}}}},
                           {{"type", "RenderSettings"},
                            {"fields", {{"skyZenithColor", {0.85, 0.87, 0.9, 1}}, {"skyHorizonColor", {0.1, 0.11, 0.13, 1}},
                                        {"skyGroundColor", {0.05, 0.05, 0.06, 1}}, {"sunDiscSize", 0}, {"sunGlow", 0},
                                        {"ambientSkyColor", {0.55, 0.58, 0.66, 1}},
                                        {"ambientGroundColor", {0.16, 0.15, 0.15, 1}}, {"ambientIntensity", 0.75},
                                        {"fog", false}}}}})}};
    // The parent of all the viewpoints, so turning this one object swings them around the car
    // together.
    Json pivot{{"name", "CAM"}, {"position", {0, kPivotHeight, 0}}, {"rotation", {1, 0, 0}}, {"children", Json::array()}};
    for (const Viewpoint& v : kViewpoints) {
        // Positions here are relative to the pivot, so its height comes off: the overview's eye at
        // 1.55 m is stored as 0.95. The rotation is still worked out from the unshifted eye and
        // target, since taking the same offset from both would not change the direction.
        pivot["children"].push_back({{"name", v.name},
                                     {"position", vec(v.eye - glm::vec3(0.0f, kPivotHeight, 0.0f))},
                                     {"rotation", lookingFrom(v.eye, v.target)}});
    }
    Json points{{"name", "Hotspots"}, {"children", Json::array()}};
    // The parent has no position of its own, so the world coordinates can be used unchanged.
    for (const HotspotSpec& h : hotspots) points["children"].push_back({{"name", h.name}, {"position", {h.x, h.y, h.z}}});

    Json root{{"name", "Garage"}, {"children", Json::array()}};
    // The names of these children are the first steps of the paths used above. The spawn point is
    // spelled out as Json because the elements of a braced list in a range loop must all have one
    // type. child is a copy, so moving it into the root leaves the originals untouched.
    for (Json child : {menu, camera, sun,
                       Json{{"name", "Spawn"}, {"position", {0, kSpawnHeight, 0}}, {"rotation", {0, 180, 0}}},
                       pivot, points, showroom(), secret(),
                       garageCanvas(settings, hotspots, kDynoBars), rewardOffer()}) {
        root["children"].push_back(std::move(child));
    }
    return root;
}

}  // namespace content::garage
