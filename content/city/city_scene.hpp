#pragma once
// The city's part of a scene file: the scenery objects (renderers and static
// colliders), the sun with the day environment, the main camera with the
// listener, and the cash pickup markers under "CityItems". The generator
// tool (make_city.cpp) merges them into the level's scene file and leaves
// every other object alone.
//
// Root objects written here: "Sun", "Main Camera", "City", "CityItems",
// "Traffic", "Sky".
// "SpawnPoint" is moved to the plan's spawn; nothing else is touched.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/city/city_plan.hpp"

namespace content::city {

/// Names of the root objects that cityObjects() makes.
const std::vector<std::string>& cityRootNames();

/// The city's root objects in scene-file form; `cityName` picks the model
/// folder ("models/city/<cityName>/...").
nlohmann::ordered_json cityObjects(const CityPlan& plan, std::string_view cityName);

/// Replaces the city's roots in `scene` (a scene file's JSON) with fresh
/// ones, appended after the other objects, and moves "SpawnPoint" (when
/// present) to the plan's spawn. Throws std::invalid_argument when `scene`
/// has no "objects" array.
void mergeCityIntoScene(nlohmann::ordered_json& scene, const CityPlan& plan, std::string_view cityName);

/// A billboard's picture at `position`: "Face", the BillboardFace mesh
/// cycling every banner every 5 s, starting at banner `first` (wrapping), so
/// that neighbouring boards show different ones.
nlohmann::ordered_json bannerFace(std::size_t first, glm::vec3 position);
/// The city's billboard "Billboard (index)" standing at `at`, its face looking
/// along the yaw's forward.
nlohmann::ordered_json billboardObject(std::size_t index, const Placement& at);

/// A scene file's text: one object per line, children indented under their
/// parent, so that the file diffs well and stays readable.
std::string formatSceneFile(const nlohmann::ordered_json& scene);

/// Writes formatSceneFile(scene) to `file`; false when it cannot be written.
bool writeSceneFile(const std::filesystem::path& file, const nlohmann::ordered_json& scene);

}  // namespace content::city
