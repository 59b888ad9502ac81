#pragma once
// Every mesh of one car, keyed by its path under "models/cars/<car>/":
//
//   Body, Glass, Lights, BrakeLights, Headlights, Shadow, Cockpit, and
//   <group>/<variant> for each part variant that shows something
//   ("FrontBumpers/Lip", "Wings/GT Wing", "Misc/Roof Scoop");
//
// the meshes every car shares, under "models/cars/": rims/<design>, tyre,
// brake_disc, steering_wheel, needle; and where each one goes in the car
// template (carTemplateParts), with its materials, one per sub-mesh.

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/models/car_design.hpp"
#include "engine/render/mesh.hpp"

namespace content::models {

inline constexpr const char* kCarModelsPrefix = "models/cars/";

struct CarModelSet {
    std::string car;
    std::map<std::string, engine::render::Mesh> meshes;
};

CarModelSet buildCarModels(const CarDesign& design);
/// The meshes all cars share, keyed as above.
std::map<std::string, engine::render::Mesh> buildSharedModels();

/// The car's body paint: the material every painted part names, so that the
/// car's paint (and its livery) reaches all of them.
std::string carPaintMaterial(const std::string& car);
/// Material asset paths for a mesh key (a car's, or a shared one), one per sub-mesh.
std::vector<std::string> partMaterials(const std::string& car, const std::string& key);

/// One object of the car template that draws a generated mesh, or that
/// holds one (a pivot for the cockpit's moving parts, the camera anchor).
struct TemplatePart {
    std::string object;  ///< path from the car's root ("Model/Body", "FL/Wheel/WHEEL/g_Brake_Disk_LF")
    std::string mesh;    ///< mesh asset path; empty for an object without a renderer
    std::vector<std::string> materials;
    bool hasPosition = false;
    glm::vec3 position{0.0f};
    bool hasRotation = false;
    glm::vec3 rotation{0.0f};  ///< Euler degrees
    bool active = true;
    bool castShadows = true;
};

/// The objects of a car's template that show its generated models, parents
/// before children, for the template's own objects (wheels, part variants)
/// and the ones the models add (body, glass, lamps, cockpit, shadow, ...).
std::vector<TemplatePart> carTemplateParts(const CarDesign& design);
/// The rim set template's children: one per design, then the tyre.
std::vector<TemplatePart> rimSetParts();

}  // namespace content::models
