/*
 * Turns a TrackPlan into the scene's JSON. trackScene starts one array of objects; the add helpers
 * push on to it, while sun and mainCamera return theirs to be pushed. Mesh data is not written
 * out: meshes and their colliders are named by asset path, and objects point at each other through
 * refTo, by name or by parent/child path. A name such as "Main Camera" or "RaceScreen" must
 * therefore change at the object and at its references together. The plan's kind chooses between
 * race and plain spawn, and sets the light, the sky, the snowfall and the lit lamps.
 */
#include "content/tracks/track_scene.hpp"

#include <cmath>

#include <fmt/format.h>

#include "content/city/city_models.hpp"
#include "content/city/city_scene.hpp"
#include "content/tracks/track_adverts.hpp"
#include "content/tracks/track_models.hpp"

namespace content::tracks {
namespace {

using Json = nlohmann::ordered_json;

/// Rounded to centimetres (and hundredths of a degree) so that files diff well.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
Json vec3(glm::vec3 v) { return Json::array({rounded(v.x), rounded(v.y), rounded(v.z)}); }
// The doubled braces make an object with one key. This one names an asset by path, where refTo
// names another object of the scene.
Json asset(const std::string& path) { return {{"asset", path}}; }
Json refTo(const std::string& path) { return {{"ref", path}}; }

// Used by addSpawn alone; a race names kRaceCar instead.
Json carList() {
    Json cars = Json::array();
    for (const char* car : {"cars/Kestrel", "cars/Brawler", "cars/Monsoon", "cars/Wren", "cars/Halcyon"}) {
        cars.push_back({{"template", car}});
    }
    return cars;
}

// Decides the camera's exposure, the spawn's Night field and whether the lamps get a point light.
// The sun and sky switch on the kind themselves.
bool isNight(const TrackPlan& plan) { return plan.kind == TrackKind::NightHarbour; }
float snowOf(const TrackPlan& plan) { return plan.kind == TrackKind::SnowCourse ? 0.6f : 0.0f; }

// One object carries both the light and the RenderSettings. A new TrackKind needs its own case:
// without one, rotation stays null and neither component gets any fields.
Json sun(const TrackPlan& plan) {
    Json light = {{"type", "Light"}};
    Json settings = {{"type", "RenderSettings"}};
    Json rotation;
    switch (plan.kind) {
        case TrackKind::MountainPass:
            rotation = Json::array({24.0, 120.0, 0.0});
            light["fields"] = {{"color", {1.0, 0.86, 0.68}}, {"intensity", 1.45}, {"shadows", "Soft"}, {"shadowStrength", 0.85},
                               {"shadowDistance", 110.0}};
            settings["fields"] = {{"skyZenithColor", {0.2, 0.4, 0.78}}, {"skyHorizonColor", {0.92, 0.8, 0.64}},
                                  {"skyGroundColor", {0.42, 0.4, 0.36}}, {"sunDiscSize", 1.3}, {"sunGlow", 0.55},
                                  {"ambientSkyColor", {0.6, 0.66, 0.8}}, {"ambientGroundColor", {0.44, 0.4, 0.32}},
                                  {"ambientIntensity", 0.6}, {"fog", true}, {"fogDensity", 0.0011}, {"fogMatchesHorizon", true}};
            break;
        case TrackKind::SnowCourse:
            rotation = Json::array({32.0, 200.0, 0.0});
            light["fields"] = {{"color", {0.9, 0.94, 1.0}}, {"intensity", 0.95}, {"shadows", "Soft"}, {"shadowStrength", 0.55},
                               {"shadowDistance", 90.0}};
            // The densest fog of the four kinds, 0.0045, with a sun disc of size 0 and the weakest
            // shadows, gives the overcast sky that goes with the camera's Snowfall.
            settings["fields"] = {{"skyZenithColor", {0.55, 0.62, 0.72}}, {"skyHorizonColor", {0.86, 0.88, 0.92}},
                                  {"skyGroundColor", {0.8, 0.82, 0.86}}, {"sunDiscSize", 0.0}, {"sunGlow", 0.15},
                                  {"ambientSkyColor", {0.78, 0.84, 0.94}}, {"ambientGroundColor", {0.7, 0.72, 0.76}},
                                  {"ambientIntensity", 0.75}, {"fog", true}, {"fogDensity", 0.0045}, {"fogMatchesHorizon", true}};
            break;
        case TrackKind::NightHarbour:
            rotation = Json::array({44.0, -25.0, 0.0});
            // An intensity of 0.3, against 0.95 to 1.5 on the other tracks, leaves the street
            // lights from addLamps to stand out; mainCamera raises the exposure to match.
            light["fields"] = {{"color", {0.45, 0.55, 0.85}}, {"intensity", 0.3}, {"shadows", "Soft"}, {"shadowStrength", 0.6},
                               {"shadowDistance", 80.0}};
            settings["fields"] = {{"skyZenithColor", {0.01, 0.02, 0.06}}, {"skyHorizonColor", {0.1, 0.11, 0.2}},
                                  {"skyGroundColor", {0.03, 0.03, 0.04}}, {"sunDiscSize", 0.6}, {"sunGlow", 0.1},
                                  {"ambientSkyColor", {0.1, 0.13, 0.24}}, {"ambientGroundColor", {0.06, 0.05, 0.05}},
                                  {"ambientIntensity", 0.55}, {"fog", true}, {"fogDensity", 0.0035}, {"fogMatchesHorizon", true}};
            break;
        case TrackKind::RaceStrip:
            rotation = Json::array({42.0, 35.0, 0.0});
            light["fields"] = {{"color", {1.0, 0.95, 0.85}}, {"intensity", 1.5}, {"shadows", "Soft"}, {"shadowStrength", 0.85},
                               {"shadowDistance", 110.0}};
            // The thinnest fog of the four, 0.0009, on a road that runs from z = -60 to about
            // 1290.
            settings["fields"] = {{"skyZenithColor", {0.18, 0.42, 0.82}}, {"skyHorizonColor", {0.84, 0.86, 0.84}},
                                  {"skyGroundColor", {0.45, 0.42, 0.38}}, {"sunDiscSize", 1.2}, {"sunGlow", 0.4},
                                  {"ambientSkyColor", {0.62, 0.7, 0.82}}, {"ambientGroundColor", {0.45, 0.42, 0.34}},
                                  {"ambientIntensity", 0.6}, {"fog", true}, {"fogDensity", 0.0009}, {"fogMatchesHorizon", true}};
            break;
    }
    return {{"name", "Sun"}, {"tag", "Light"}, {"rotation", rotation}, {"components", Json::array({light, settings})}};
}

Json mainCamera(const TrackPlan& plan) {
    // Needs at least one start, which all four layouts give. The camera's offset from it is in
    // world axes, 3 m up and 6 m towards -Z, whatever the start's yaw.
    const glm::vec3 start = plan.starts.front().position;
    // CamManager's cam_script points back at this same object, which also carries CAM, so the name
    // here and the reference below must match.
    Json camera = {{"name", "Main Camera"},
                   {"position", vec3(start + glm::vec3(0.0f, 3.0f, -6.0f))},
                   {"tag", "MainCamera"},
                   {"components",
                    Json::array({Json{{"type", "Camera"},
                                      {"fields", {{"fieldOfView", 50.0}, {"farClipPlane", 2000.0}, {"toneMapper", "Aces"}, {"exposure", 1.0}}}},
                                 Json{{"type", "ToneMapping"}, {"fields", {{"mapper", "Aces"}, {"exposure", isNight(plan) ? 1.35 : 1.1}}}},
                                 Json{{"type", "AudioListener"}},
                                 Json{{"type", "CAM"}},
                                 Json{{"type", "CamManager"}, {"fields", {{"cam_script", refTo("Main Camera")}}}}})}};
    // As a child of the camera its position is relative: 14 m above and 8 m ahead.
    if (plan.kind == TrackKind::SnowCourse) {
        // Snow falls around the view wherever it goes.
        camera["children"] = Json::array({Json{{"name", "Snowfall"},
                                               {"position", {0.0, 14.0, 8.0}},
                                               {"rotation", {90.0, 0.0, 0.0}},
                                               {"components", Json::array({Json{{"type", "ParticleSystem"}, {"fields", {{"preset", "Snowfall"}}}}})}}});
    }
    return camera;
}

/// The objects every driving level carries, as City1 does.
void addLevelObjects(Json& objects) {
    objects.push_back({{"name", "Level"}, {"components", Json::array({Json{{"type", "TimeScaleOne"}}, Json{{"type", "QuitOnBack"}}})}});
}

// The references to Main Camera are stored as names, so they can be written before trackScene
// pushes the camera itself.
void addScreens(Json& objects) {
    objects.push_back({{"template", "ui/DrivingScreen"},
                       {"name", "DrivingScreen"},
                       {"overrides", Json::array({Json{{"path", ""}, {"type", "TouchControl"}, {"fields", {{"cam_manager", refTo("Main Camera")}}}}})}});
    objects.push_back({{"template", "ui/Dashboard"}, {"name", "Dashboard"}});
    objects.push_back({{"template", "ui/SongNameScreen"}});
    objects.push_back({{"name", "Settings"},
                       {"components", Json::array({Json{{"type", "GraphicSettings"}, {"fields", {{"tone", refTo("Main Camera")}}}},
                                                   Json{{"type", "ShadowToggle"}}})}});
    objects.push_back({{"template", "ui/DriftScore"}});
    // The free-cash offer and the level's adverts, under the pause button as in City1.
    objects.push_back({{"template", "ui/RewardOffer"},
                       {"name", "RewardOffer"},
                       {"overrides", Json::array({Json{{"path", "Offer"}, {"type", "RectTransform"}, {"fields", {{"anchoredPosition", {-22, -120}}}}}})}});
    objects.push_back({{"template", "props/notification_fx"}, {"name", "notification_fx"}});
}

// Writes the position and the yaw only; a Placement's variant is dropped.
Json placement(const std::string& name, const Placement& at) {
    return {{"name", name}, {"position", vec3(at.position)}, {"rotation", {0.0, rounded(at.yaw), 0.0}}};
}

// Uses the first start only. Snow and Night are written where they apply; on other tracks the
// fields are absent, not 0 or false.
void addSpawn(Json& objects, const TrackPlan& plan) {
    Json spawn = placement("SpawnPoint", plan.starts.front());
    Json fields = {{"Cars", carList()}};
    // Rounding also clears float noise: 0.6f widened to double is slightly more than 0.6, and
    // round(60.000002) / 100 gives 0.6 again.
    if (snowOf(plan) > 0.0f) fields["Snow"] = rounded(snowOf(plan));
    if (isNight(plan)) fields["Night"] = true;
    spawn["components"] = Json::array({Json{{"type", "Spawn"}, {"fields", fields}}});
    objects.push_back(spawn);
}

/// Race mode: both cars, the horn, the start grid, the finish line, the result
/// line and the opponent's drive.
void addRace(Json& objects, const TrackPlan& plan, const Json* recordedDrive) {
    // starts holds the objects and spawns the references to them, in the same order. A path such
    // as Starts/Start0 is the parent's name plus the child's, so the names below must agree with
    // it.
    Json spawns = Json::array();
    Json starts = Json::array();
    for (std::size_t i = 0; i < plan.starts.size(); ++i) {
        const std::string name = fmt::format("Start{}", i);
        starts.push_back(placement(name, plan.starts[i]));
        spawns.push_back(refTo("Starts/" + name));
    }
    objects.push_back({{"name", "Starts"}, {"children", starts}});
    // Marks a depth, not the road's middle: x and y stay 0, while at z = 900 the road lies near x
    // = 16 * sin(840 / 150), about -10 m.
    objects.push_back({{"name", "Finish"}, {"position", vec3(glm::vec3(0.0f, 0.0f, plan.finishZ))}});
    objects.push_back({{"template", "ui/RaceScreen"}, {"name", "RaceScreen"}});
    Json drive = {{"name", "RecordedDrive"}, {"components", Json::array({Json{{"type", "Recorded_Drift"}}})}};
    // With a null recordedDrive the component is written without fields. Index 0 is
    // Recorded_Drift, the one component in the list.
    if (recordedDrive) drive["components"][0]["fields"] = *recordedDrive;
    objects.push_back(drive);
    // The horn's AudioSource sits on this same object, so horn_sound refers to Race itself, and
    // playOnAwake is off so that the horn does not sound at load. The status path goes through the
    // RaceScreen pushed above.
    objects.push_back(
        {{"name", "Race"},
         {"components",
          Json::array({Json{{"type", "AudioSource"},
                            {"fields", {{"clip", asset("audio/Horn")}, {"playOnAwake", false}, {"spatial", false}, {"volume", 0.8}}}},
                       Json{{"type", "Race"},
                            {"fields",
                             {{"CarPrefab", {{"template", kRaceCar}}},
                              {"horn_sound", refTo("Race")},
                              {"spawns", spawns},
                              {"status", refTo("RaceScreen/Status")},
                              {"finish", refTo("Finish")}}}}})}});
}

void addTrack(Json& objects, const TrackPlan& plan) {
    Json parts = Json::array();
    for (const std::string& part : trackParts(plan)) {
        // Builds the whole part just to learn its materials and whether it is solid; the mesh is
        // not stored in the scene. Taking the list from the model keeps the materials in sub-mesh
        // order.
        const TrackModel model = buildTrackPart(plan, part);
        Json materials = Json::array();
        for (const std::string& material : model.materials) materials.push_back(asset(material));
        // The path joins plan.name and the part, such as models/tracks/SnowCourse/Road, so
        // renaming either changes which asset is asked for.
        Json renderer = {{"mesh", asset("models/tracks/" + plan.name + "/" + part)}, {"materials", materials}, {"isStatic", true}};
        // Parts not listed here get no castShadows field at all, so they keep the renderer's
        // default.
        if (part == "Ground" || part == "Road" || part == "Paint" || part == "Water" || part == "Backdrop") {
            renderer["castShadows"] = false;
        }
        Json components = Json::array({Json{{"type", "MeshRenderer"}, {"fields", renderer}}});
        // The collider has its own asset under collision/, because its shape can differ from the
        // drawn one: guardrails collide as plain walls.
        if (model.solid) {
            components.push_back({{"type", "MeshCollider"}, {"fields", {{"sharedMesh", asset("collision/tracks/" + plan.name + "/" + part)}}}});
        }
        Json object = {{"name", part}, {"components", components}};
        if (part == "Rails" || part == "Containers" || part == "Cranes" || part == "Hoardings") object["tag"] = "Metallic";
        parts.push_back(object);
    }
    // Walls round the ground's edge, so that no car drives off the world.
    const glm::vec2 size = plan.groundMax - plan.groundMin;
    const glm::vec2 middle = (plan.groundMin + plan.groundMax) * 0.5f;
    Json walls = Json::array();
    // No position is written for the wall, for Boundary or for Track, so the collider's center
    // holds the place in world metres.
    const auto wall = [&](const char* name, glm::vec3 centre, glm::vec3 extent) {
        walls.push_back({{"name", name},
                         {"components", Json::array({Json{{"type", "BoxCollider"}, {"fields", {{"size", vec3(extent)}, {"center", vec3(centre)}}}}})}});
    };
    // Centred on y = 0, a wall spans -200 to 200 m. MountainPass ground stays within 120 + 7 + 60
    // = 187 m, under the top; higher ground would need higher walls.
    const float height = 400.0f;
    // Walls are 1 m thick and centred on the edge, so half a metre stands inside the ground.
    wall("North", {middle.x, 0.0f, plan.groundMax.y}, {size.x, height, 1.0f});
    wall("South", {middle.x, 0.0f, plan.groundMin.y}, {size.x, height, 1.0f});
    wall("East", {plan.groundMax.x, 0.0f, middle.y}, {1.0f, height, size.y});
    wall("West", {plan.groundMin.x, 0.0f, middle.y}, {1.0f, height, size.y});
    parts.push_back({{"name", "Boundary"}, {"children", walls}});
    objects.push_back({{"name", "Track"}, {"children", parts}});
}

void addLamps(Json& objects, const TrackPlan& plan) {
    // SnowCourse places no lamps; returning here leaves the StreetLights group out instead of
    // writing an empty one.
    if (plan.lamps.empty()) return;
    Json lamps = Json::array();
    for (std::size_t i = 0; i < plan.lamps.size(); ++i) {
        Json lamp = placement(fmt::format("StreetLight ({})", i), plan.lamps[i]);
        lamp["tag"] = "Metallic";
        // The collider covers the pole only, 0.3 m square from the ground up to 8 m; the arm's
        // head, 2.2 m out, is outside it.
        lamp["components"] = Json::array(
            {Json{{"type", "MeshRenderer"},
                  {"fields",
                   {{"mesh", asset("models/city/StreetLight")},
                    {"materials", Json::array({asset("materials/city/Metal"), asset("materials/city/Lamp")})},
                    {"isStatic", true}}}},
             Json{{"type", "BoxCollider"}, {"fields", {{"size", {0.3, 8.0, 0.3}}, {"center", {0.0, 4.0, 0.0}}}}}});
        // kLampHead is in the lamp's own axes, so the lamp's yaw swings the light out over the
        // road. NightHarbour's lamps are 14 * 2.5 = 35 m apart along the road, so with a range of
        // 28 m neighbouring lights overlap.
        if (isNight(plan)) {
            lamp["children"] = Json::array(
                {Json{{"name", "Light"},
                      {"position", vec3(kLampHead)},
                      {"components", Json::array({Json{{"type", "Light"},
                                                       {"fields", {{"type", "Point"}, {"color", {1.0, 0.78, 0.5}}, {"intensity", 5.0},
                                                                   {"range", 28.0}, {"shadows", "None"}}}}})}}});
        }
        lamps.push_back(lamp);
    }
    objects.push_back({{"name", "StreetLights"}, {"children", lamps}});
}

/// The billboards (the city's) and the hoardings' pictures; the hoardings'
/// frames are the track's "Hoardings" part.
void addAdverts(Json& objects, const TrackPlan& plan) {
    Json boards = Json::array();
    for (std::size_t i = 0; i < plan.billboards.size(); ++i) boards.push_back(city::billboardObject(i, plan.billboards[i]));
    // One factor, taken from the two widths, scales both x and y below, so the banner keeps its
    // proportions.
    const float shrink = kHoardingFace.x / city::kBillboardFace.x;
    for (std::size_t i = 0; i < plan.hoardings.size(); ++i) {
        // The picture is made a child of this object, so its height and outward offsets turn with
        // the hoarding's yaw.
        Json hoarding = placement(fmt::format("Hoarding ({})", i), plan.hoardings[i]);
        // Each next to the last shows a different banner.
        Json face = city::bannerFace(i, {0.0f, kHoardingFaceHeight, kHoardingFaceOut});
        face["scale"] = {rounded(shrink), rounded(shrink), 1.0};
        hoarding["children"] = Json::array({std::move(face)});
        boards.push_back(std::move(hoarding));
    }
    // Billboards and hoardings share one group, which is left out when there are neither.
    if (!boards.empty()) objects.push_back({{"name", "Adverts"}, {"children", boards}});
}

// RaceStrip places no cash, so it gets no CityItems. The component and its item template sit on
// the parent; the children only mark positions.
void addPickups(Json& objects, const TrackPlan& plan) {
    if (plan.cashMarkers.empty()) return;
    Json markers = Json::array();
    for (std::size_t i = 0; i < plan.cashMarkers.size(); ++i) {
        markers.push_back({{"name", fmt::format("CashMarker ({})", i)}, {"position", vec3(plan.cashMarkers[i].position)}});
    }
    objects.push_back({{"name", "CityItems"},
                       {"components", Json::array({Json{{"type", "CityItems"}, {"fields", {{"items", Json::array({Json{{"template", "props/CashItem"}}})}}}}})},
                       {"children", markers}});
}

}  // namespace

// recordedDrive is read only for RaceStrip and may be null. The order of the calls is the order of
// the objects in the scene.
Json trackScene(const TrackPlan& plan, const Json* recordedDrive) {
    Json objects = Json::array();
    addLevelObjects(objects);
    // The race creates its cars before the screens look for the player's.
    if (plan.kind == TrackKind::RaceStrip) {
        addRace(objects, plan, recordedDrive);
    } else {
        addSpawn(objects, plan);
    }
    addScreens(objects);
    objects.push_back(sun(plan));
    objects.push_back(mainCamera(plan));
    addTrack(objects, plan);
    addLamps(objects, plan);
    addAdverts(objects, plan);
    addPickups(objects, plan);
    return {{"objects", objects}};
}

}  // namespace content::tracks
