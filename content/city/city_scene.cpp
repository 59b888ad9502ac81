/*
 * Turns a city plan into scene JSON, swaps it into an existing scene and writes the result as
 * text. cityObjects builds the root objects, mergeCityIntoScene drops the roots of an earlier city
 * by name and appends the new ones, and formatSceneFile prints one object per line. Objects refer
 * to each other by paths made of names, and to models by asset path, so a renamed object must
 * change together with whatever refers to it. The JSON type keeps keys in the order they are set,
 * which fixes the layout of the file.
 */
#include "content/city/city_scene.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/city_materials.hpp"
#include "content/city/city_models.hpp"
#include "content/rewards/advert_art.hpp"
#include "content/rewards/advert_assets.hpp"

namespace content::city {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kWallHeight = 30.0f;  // m, the invisible boundary round the outer band

/// Centimetres are plenty for a scene file.
double cm(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }
Json vec3(glm::vec3 v) { return Json::array({cm(v.x), cm(v.y), cm(v.z)}); }

// A zero position or yaw is left out, so a missing key stands for zero. Callers that need pitch as
// well set "rotation" themselves afterwards.
Json object(std::string name, glm::vec3 position = glm::vec3(0.0f), float yaw = 0.0f) {
    Json o;
    o["name"] = std::move(name);
    if (position != glm::vec3(0.0f)) o["position"] = vec3(position);
    if (yaw != 0.0f) o["rotation"] = vec3({0.0f, yaw, 0.0f});
    return o;
}

Json materials(const std::vector<CityMaterial>& list) {
    Json out = Json::array();
    for (const CityMaterial m : list) out.push_back({{"asset", materialAssetPath(m)}});
    return out;
}

// `list` must follow the mesh's sub-mesh order. Everything made here is marked static, so objects
// that move or change material, such as the airliner and the banner face, write their own
// MeshRenderer instead.
Json renderer(const std::string& mesh, const std::vector<CityMaterial>& list, bool castShadows = true) {
    Json fields;
    fields["mesh"] = {{"asset", mesh}};
    fields["materials"] = materials(list);
    fields["isStatic"] = true;
    if (!castShadows) fields["castShadows"] = false;
    return {{"type", "MeshRenderer"}, {"fields", fields}};
}

// `centre` is relative to the object that carries the box; for objects left at the origin, such as
// blocks and walls, that is a world position.
Json box(glm::vec3 size, glm::vec3 centre) {
    return {{"type", "BoxCollider"}, {"fields", {{"size", vec3(size)}, {"center", vec3(centre)}}}};
}

// Object names and the paths that refer to them both use this, which keeps them equal: "Point"
// with index 3 is "Point (3)".
std::string numbered(const std::string& name, std::size_t index) { return fmt::format("{} ({})", name, index); }

Json sun() {
    Json o = object("Sun");
    o["tag"] = "Light";
    // Afternoon sun behind the spawn's left shoulder: shadows fall ahead and
    // to the right across the lot.
    o["rotation"] = vec3({38.0f, 55.0f, 0.0f});
    Json light{{"type", "Light"},
               {"fields", {{"color", {1.0, 0.93, 0.8}}, {"intensity", 1.5}, {"shadows", "Soft"}, {"shadowStrength", 0.85},
                           {"shadowDistance", 110.0}}}};
    Json settings{{"type", "RenderSettings"},
                  {"fields",
                   {{"skyZenithColor", {0.22, 0.45, 0.8}},
                    {"skyHorizonColor", {0.86, 0.84, 0.78}},
                    {"skyGroundColor", {0.45, 0.42, 0.38}},
                    {"sunDiscSize", 1.2},
                    {"sunGlow", 0.4},
                    {"ambientSkyColor", {0.62, 0.7, 0.82}},
                    {"ambientGroundColor", {0.45, 0.4, 0.34}},
                    {"ambientIntensity", 0.6},
                    {"fog", true},
                    {"fogDensity", 0.0013},
                    {"fogMatchesHorizon", true}}}};
    o["components"] = Json::array({light, settings});
    return o;
}

// With the default plan the spawn is at (0, 0.6, 8) and the camera starts at (0, 3.2, 1.5). The
// offset runs along the world axes, so it lies behind the spawn for the yaw of 0 that the plan
// sets. CamManager's "ref" names this same object: a new name has to go there and into
// cityRootNames too.
Json mainCamera(const CityPlan& plan) {
    // Behind the spawn, looking across the lot until the car's camera takes over.
    Json o = object("Main Camera", plan.spawnPosition + glm::vec3(0.0f, 2.6f, -6.5f), plan.spawnYaw);
    o["rotation"] = vec3({8.0f, plan.spawnYaw, 0.0f});
    o["tag"] = "MainCamera";
    // The follow camera trails the player's "CAM" pivot; the manager switches to the in-car view and back.
    // The graphics presets switch the two post effects; the camera's own tone curve shows while they are off.
    o["components"] = Json::array({{{"type", "Camera"}, {"fields", {{"fieldOfView", 50.0}, {"farClipPlane", 1200.0}, {"toneMapper", "Aces"}, {"exposure", 1.0}}}},
                                   {{"type", "ToneMapping"}, {"fields", {{"mapper", "Aces"}, {"exposure", 1.15}}}},
                                   {{"type", "ScreenOverlay"},
                                    {"fields", {{"color", Json::array({1.0, 0.62, 0.36, 0.07})}, {"blend", "Screen"}}}},
                                   {{"type", "AudioListener"}},
                                   {{"type", "CAM"}},
                                   {{"type", "CamManager"}, {"fields", {{"cam_script", {{"ref", "Main Camera"}}}}}}});
    return o;
}

Json boundary(const CityPlan& plan) {
    const GroundRect& e = plan.extent;
    const glm::vec2 c = e.centre(), s = e.size();
    // Half the height as the centre puts the foot of each wall at y = 0. The walls are 1 m thick
    // and centred 0.5 m outside the extent, so their inner faces lie on its edge.
    const float y = kWallHeight * 0.5f;
    Json walls = object("Boundary");
    walls["children"] = Json::array({
        [&] { Json w = object("North"); w["components"] = {box({s.x, kWallHeight, 1.0f}, {c.x, y, e.max.y + 0.5f})}; return w; }(),
        [&] { Json w = object("South"); w["components"] = {box({s.x, kWallHeight, 1.0f}, {c.x, y, e.min.y - 0.5f})}; return w; }(),
        [&] { Json w = object("East"); w["components"] = {box({1.0f, kWallHeight, s.y}, {e.max.x + 0.5f, y, c.y})}; return w; }(),
        [&] { Json w = object("West"); w["components"] = {box({1.0f, kWallHeight, s.y}, {e.min.x - 0.5f, y, c.y})}; return w; }(),
    });
    return walls;
}

Json blocks(const CityPlan& plan, const std::string& folder) {
    Json root = object("Blocks");
    root["children"] = Json::array();
    const float kerb = plan.streets.kerbHeight;
    for (std::size_t b = 0; b < plan.blocks.size(); ++b) {
        const CityBlock& block = plan.blocks[b];
        Json o = object(numbered("Block", b));
        const glm::vec2 c = block.area.centre(), s = block.area.size();
        // The mesh is found by the block's index in the plan, so the models must be saved under
        // the same numbers. The block object stays at the origin because its mesh and slab are in
        // world space; the slab reaches from the road up to the kerb height.
        o["components"] = Json::array({renderer(fmt::format("{}/Block_{}", folder, b), blockMaterials(block)),
                                       box({s.x, kerb, s.y}, {c.x, kerb * 0.5f, c.y})});
        o["children"] = Json::array();
        for (std::size_t i = 0; i < block.buildings.size(); ++i) {
            const BuildingTier& base = block.buildings[i].tiers.front();
            const glm::vec2 fc = base.footprint.centre(), fs = base.footprint.size();
            // Buildings are drawn by the block's mesh, and these children only add collision. The
            // box takes the bottom tier's footprint and ends at its top, so the tiers above have
            // no collider. The object stands at the footprint's centre, hence the box is offset in
            // height alone.
            Json building = object(numbered("Building", i), {fc.x, 0.0f, fc.y});
            building["components"] = Json::array({box({fs.x, base.top, fs.y}, {0.0f, base.top * 0.5f, 0.0f})});
            o["children"].push_back(std::move(building));
        }
        root["children"].push_back(std::move(o));
    }
    return root;
}

Json objectRef(const std::string& path) { return {{"ref", path}}; }

/// Every banner, starting at `first`, so that neighbouring billboards show different ones.
Json bannerCycle(std::size_t first) {
    const auto& art = rewards::advertArt();
    Json out = Json::array();
    // Wraps round the list, so each banner appears once and `first` may exceed the list's size:
    // with 5 banners and first = 3 the order is 3, 4, 0, 1, 2.
    for (std::size_t i = 0; i < art.size(); ++i) {
        out.push_back({{"asset", std::string(rewards::kBannerMaterialPrefix) + art[(first + i) % art.size()].name}});
    }
    return out;
}

Json billboard(std::size_t index, const Placement& p) {
    Json o = object(numbered("Billboard", index), p.position, p.yaw);
    o["tag"] = "Metallic";
    // 5.4 + 2 + 0.3 = 7.7 m with the current sizes. The box fills the full width from the ground
    // to there, so the gap between the posts is closed too.
    const float top = kBillboardFaceHeight + kBillboardFace.y * 0.5f + 0.3f;
    o["components"] = Json::array({renderer("models/city/Billboard", {CityMaterial::Metal}),
                                   box({kBillboardFace.x + 0.6f, top, 0.5f}, {0.0f, top * 0.5f, 0.0f})});
    // Steps of 3 give neighbours different banners unless there are just 3 or 1: with 7 banners,
    // boards 0 to 3 start at 0, 3, 6 and 2.
    o["children"] = Json::array({bannerFace(index * 3, {0.0f, kBillboardFaceHeight, kBillboardFaceOut})});
    return o;
}

// Few models and colours: cars that share both draw in the same calls.
constexpr const char* kTrafficModels[] = {"props/TrafficMonsoon", "props/TrafficWren", "props/TrafficBrawler"};
/// sRGB body colours of the background cars, in turn.
constexpr glm::vec3 kTrafficPaints[] = {{0.72f, 0.73f, 0.75f}, {0.62f, 0.08f, 0.08f}, {0.12f, 0.22f, 0.48f}};

/// Where a car starts `distance` m round a closed loop, and the waypoint it heads for.
std::pair<glm::vec3, std::size_t> alongLoop(const std::vector<glm::vec3>& points, float distance) {
    // Takes whole legs off `distance` until the rest fits in one. On a square loop with 100 m
    // sides, 250 m ends halfway from point 2 to point 3, and 3 is the waypoint returned. The
    // wrapping index covers the closing leg, and a rounding remainder past it carries on from
    // point 0.
    for (std::size_t i = 0;; i = (i + 1) % points.size()) {
        const glm::vec3 from = points[i];
        const glm::vec3 to = points[(i + 1) % points.size()];
        const float leg = glm::distance(from, to);
        // With `<=` a car at the very end of a leg returns here instead of passing on a remainder
        // of 0, so for a positive `distance` a leg of zero length is skipped and not divided by.
        if (distance <= leg) return {from + (to - from) * (distance / leg), (i + 1) % points.size()};
        distance -= leg;
    }
}

float loopLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    // Includes the closing leg from the last point to the first, as alongLoop does; without it the
    // cars would leave that stretch empty.
    for (std::size_t i = 0; i < points.size(); ++i) length += glm::distance(points[i], points[(i + 1) % points.size()]);
    return length;
}

Json traffic(const CityPlan& plan) {
    Json root = object("Traffic");
    root["children"] = Json::array();
    // Counts on across the routes, so car names stay unique.
    std::size_t carCount = 0;
    for (std::size_t r = 0; r < plan.traffic.size(); ++r) {
        const TrafficRoute& route = plan.traffic[r];
        const std::string routeName = numbered("Route", r);
        Json points = Json::array();
        Json waypoints = Json::array();
        for (std::size_t i = 0; i < route.points.size(); ++i) {
            points.push_back(object(numbered("Point", i), route.points[i]));
            // Must spell the names of the objects built around it, as in "Traffic/Route (0)/Point
            // (3)".
            waypoints.push_back(objectRef("Traffic/" + routeName + "/" + numbered("Point", i)));
        }
        Json routeObject = object(routeName);
        routeObject["children"] = std::move(points);
        root["children"].push_back(std::move(routeObject));
        const float length = loopLength(route.points);
        for (int k = 0; k < route.cars; ++k, ++carCount) {
            // Each car starts in the middle of an equal share of the loop: 4 cars on 400 m stand
            // at 50, 150, 250 and 350 m.
            const auto [start, next] = alongLoop(route.points, length * (static_cast<float>(k) + 0.5f) / static_cast<float>(route.cars));
            const glm::vec3 heading = route.points[next] - start;
            Json car;
            // Model and paint share one counter and both lists have three entries, so each model
            // comes in one colour: car 4 is the second model in the second paint. Lists of
            // different lengths would mix the pairs and split the shared draws.
            car["template"] = kTrafficModels[carCount % std::size(kTrafficModels)];
            car["name"] = numbered("Car", carCount);
            car["position"] = vec3(start);
            // Yaw 0 faces +Z and 90 faces +X, so x is the first argument: a heading along +X gives
            // 90.
            car["rotation"] = vec3({0.0f, glm::degrees(std::atan2(heading.x, heading.z)), 0.0f});
            const glm::vec3 paint = kTrafficPaints[carCount % std::size(kTrafficPaints)];
            // The car already stands on the leg towards `next`, so its movement starts from that
            // index; 0 would send it off its leg.
            Json overrides = Json::array(
                {{{"path", ""}, {"type", "CarMovement"},
                  {"fields", {{"waypoints", waypoints}, {"moveSpeed", cm(route.speed)}, {"currentWaypointIndex", next}}}}});
            // Each template in kTrafficModels needs a MeshRenderer at this path for the paint to
            // land on.
            overrides.push_back({{"path", "Model/Body"}, {"type", "MeshRenderer"},
                                 {"fields", {{"materialColor", Json::array({cm(paint.r), cm(paint.g), cm(paint.b), 1.0})}}}});
            car["overrides"] = std::move(overrides);
            root["children"].push_back(std::move(car));
        }
    }
    Json junctions = object("Junctions");
    junctions["children"] = Json::array();
    for (std::size_t j = 0; j < plan.trafficJunctions.size(); ++j) {
        const glm::vec2 at = plan.trafficJunctions[j];
        Json junction = object(numbered("Junction", j), {at.x, 0.0f, at.y});
        junction["components"] = Json::array(
            {{{"type", "TrafficJunction"}, {"fields", {{"size", cm(plan.streets.roadWidth())}}}}});
        junctions["children"].push_back(std::move(junction));
    }
    if (!plan.trafficJunctions.empty()) root["children"].push_back(std::move(junctions));
    return root;
}

Json sky(const CityPlan& plan) {
    Json root = object("Sky");
    root["children"] = Json::array();
    for (std::size_t f = 0; f < plan.flights.size(); ++f) {
        const FlightPath& flight = plan.flights[f];
        const std::string name = numbered("Flight", f);
        Json group = object(name);
        group["children"] = Json::array();
        Json waypoints = Json::array();
        for (std::size_t i = 0; i < flight.points.size(); ++i) {
            group["children"].push_back(object(numbered("Point", i), flight.points[i]));
            waypoints.push_back(objectRef("Sky/" + name + "/" + numbered("Point", i)));
        }
        group["children"].push_back(object("NoseTowards", flight.noseTowards));
        // The plane stands on point 0 and heads for point 1, so a flight needs at least two
        // points.
        Json plane = object("Airliner", flight.points.front());
        plane["components"] = Json::array(
            {{{"type", "MeshRenderer"},
              {"fields", {{"mesh", {{"asset", "models/city/Airliner"}}}, {"materials", materials({CityMaterial::Metal, CityMaterial::Lamp})}, {"castShadows", false}}}},
             {{"type", "AirplaneMovement"},
              {"fields", {{"waypoints", waypoints}, {"moveSpeed", cm(flight.speed)}, {"startPoint", objectRef("Sky/" + name + "/NoseTowards")}, {"currentWaypointIndex", 1}}}}});
        group["children"].push_back(std::move(plane));
        root["children"].push_back(std::move(group));
    }
    return root;
}

// `make` gets the index and the placement and returns the finished object. The group stays at the
// origin, so the placements' world positions can be used unchanged.
template <typename Make>
Json props(const std::string& group, const std::vector<Placement>& placements, Make&& make) {
    Json root = object(group);
    root["children"] = Json::array();
    for (std::size_t i = 0; i < placements.size(); ++i) root["children"].push_back(make(i, placements[i]));
    return root;
}

}  // namespace

// `position` is relative to the parent. The first banner of the cycle is also the starting
// material, so advertArt() must not be empty.
Json bannerFace(std::size_t first, glm::vec3 position) {
    Json face = object("Face", position);
    Json banners = bannerCycle(first);
    // Not static: a banner change would make the renderer rebuild the city's batches.
    face["components"] = Json::array(
        {{{"type", "MeshRenderer"},
          {"fields", {{"mesh", {{"asset", "models/city/BillboardFace"}}}, {"materials", Json::array({banners[0]})}, {"castShadows", false}}}},
         {{"type", "AdBannerChanger"}, {"fields", {{"bannerMaterials", banners}, {"changeInterval", 5.0}}}}});
    return face;
}

Json billboardObject(std::size_t index, const Placement& at) { return billboard(index, at); }

// Has to name every root that cityObjects returns: a root missing here would survive the next
// merge and be in the scene twice.
const std::vector<std::string>& cityRootNames() {
    static const std::vector<std::string> names{"Sun", "Main Camera", "City", "CityItems", "Traffic", "Sky"};
    return names;
}

Json cityObjects(const CityPlan& plan, std::string_view cityName) {
    const std::string folder = fmt::format("models/city/{}", cityName);
    Json city = object("City");
    city["children"] = Json::array();
    Json ground = object("Ground");
    // The ground's collider goes 200 m past the extent. It is 1 m thick and centred at -0.5, so
    // its top is the road surface at y = 0.
    const GroundRect apron = plan.extent.inset(-200.0f);
    ground["components"] = Json::array({renderer(folder + "/Ground", {CityMaterial::Asphalt}, false),
                                        box({apron.size().x, 1.0f, apron.size().y}, {apron.centre().x, -0.5f, apron.centre().y})});
    city["children"].push_back(std::move(ground));
    Json markings = object("Markings");
    markings["components"] = Json::array({renderer(folder + "/Markings", {CityMaterial::PaintWhite, CityMaterial::PaintYellow}, false)});
    city["children"].push_back(std::move(markings));
    city["children"].push_back(boundary(plan));
    city["children"].push_back(blocks(plan, folder));
    // The box covers the 8 m pole, centred at half its height; the arm over the road has no
    // collider.
    city["children"].push_back(props("StreetLights", plan.streetLights, [](std::size_t i, const Placement& p) {
        Json o = object(numbered("StreetLight", i), p.position, p.yaw);
        o["tag"] = "Metallic";
        o["components"] = Json::array({renderer("models/city/StreetLight", {CityMaterial::Metal, CityMaterial::Lamp}),
                                       box({0.34f, 8.0f, 0.34f}, {0.0f, 4.0f, 0.0f})});
        return o;
    }));
    city["children"].push_back(props("Trees", plan.trees, [](std::size_t i, const Placement& p) {
        Json o = object(numbered("Tree", i), p.position, p.yaw);
        o["components"] = Json::array({renderer(fmt::format("models/city/Tree_{}", p.variant), {CityMaterial::Bark, CityMaterial::Leaves}),
                                       box({0.4f, 3.0f, 0.4f}, {0.0f, 1.5f, 0.0f})});
        return o;
    }));
    city["children"].push_back(props("Barriers", plan.barriers, [](std::size_t i, const Placement& p) {
        Json o = object(numbered("Barrier", i), p.position, p.yaw);
        o["tag"] = "Metallic";
        o["components"] = Json::array({renderer("models/city/Guardrail", {CityMaterial::Metal}),
                                       box({kBarrierSectionLength, 0.8f, 0.25f}, {0.0f, 0.4f, -0.02f})});
        return o;
    }));
    city["children"].push_back(props("Billboards", plan.billboards, billboard));
    Json skyline = object("Skyline");
    skyline["components"] = Json::array({renderer(folder + "/Skyline", skylineMaterials(plan), false)});
    city["children"].push_back(std::move(skyline));

    // The scatter behaviour first, as every object lists its components before its children.
    Json items = object("CityItems");
    items["components"] = Json::array(
        {Json{{"type", "CityItems"}, {"fields", {{"items", Json::array({Json{{"template", "props/CashItem"}}})}}}}});
    // Takes just the child list from props() and drops the group around it, since `items` already
    // holds the components. A marker's yaw is not written.
    items["children"] = props("CityItems", plan.cashMarkers, [](std::size_t i, const Placement& p) {
                            return object(numbered("CashMarker", i), p.position);
                        })["children"];
    return Json::array({sun(), mainCamera(plan), std::move(city), std::move(items), traffic(plan), sky(plan)});
}

// The check comes before any change, so a refused scene is left as it was. Merging again replaces
// the earlier city instead of adding a second one.
void mergeCityIntoScene(Json& scene, const CityPlan& plan, std::string_view cityName) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        throw std::invalid_argument("the scene has no \"objects\" array");
    }
    const std::vector<std::string>& ours = cityRootNames();
    Json kept = Json::array();
    for (Json& o : scene["objects"]) {
        const std::string name = o.is_object() ? o.value("name", std::string()) : std::string();
        // Everything under one of these roots goes, edits made by hand in the scene file included.
        if (std::find(ours.begin(), ours.end(), name) != ours.end()) continue;
        // An existing spawn point is moved and keeps its other fields; none is added when the
        // scene has none.
        if (name == "SpawnPoint") {
            o["position"] = vec3(plan.spawnPosition);
            o["rotation"] = vec3({0.0f, plan.spawnYaw, 0.0f});
        }
        kept.push_back(std::move(o));
    }
    for (Json& o : cityObjects(plan, cityName)) kept.push_back(std::move(o));
    scene["objects"] = std::move(kept);
}

namespace {

// Writes an object and, through itself, its children, each level two spaces deeper. It ends
// without a comma or newline: the caller adds them, as it knows whether another object follows.
void formatObject(const Json& o, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (!o.is_object() || !o.contains("children") || o["children"].empty()) {
        out += indent + o.dump();
        return;
    }
    // "children" is taken out so that it can be printed last, wherever it stood: {"name":"City"}
    // becomes {"name":"City", "children": [ and the brace is closed after the list.
    Json head = o;
    head.erase("children");
    std::string text = head.dump();
    text.pop_back();  // the closing brace: children follow
    out += indent + text + (head.empty() ? "" : ", ") + "\"children\": [\n";
    const Json& children = o["children"];
    for (std::size_t i = 0; i < children.size(); ++i) {
        formatObject(children[i], depth + 1, out);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += indent + "] }";
}

}  // namespace

std::string formatSceneFile(const Json& scene) {
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : scene.items()) {
        if (!first) out += ",\n";
        first = false;
        // Other keys take one line each, and so does "objects" when it is not an array.
        if (key != "objects" || !value.is_array()) {
            out += "  " + Json(key).dump() + ": " + value.dump();
            continue;
        }
        out += "  \"objects\": [\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            formatObject(value[i], 2, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += "  ]";
    }
    return out + "\n}\n";
}

// Replaces the file's contents. When the file cannot be opened, the stream ignores the text and
// the result is false; missing folders are not created.
bool writeSceneFile(const std::filesystem::path& file, const nlohmann::ordered_json& scene) {
    std::ofstream out(file, std::ios::trunc);
    out << formatSceneFile(scene);
    return static_cast<bool>(out);
}

}  // namespace content::city
