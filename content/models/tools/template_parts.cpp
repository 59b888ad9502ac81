// Prints, as JSON, where each car template shows the generated models: per
// car the objects with their mesh, materials and placement, the liveries and
// the body paint; and the rim set's children. content/models/tools/
// hook_templates.py reads it to put the renderers into the templates.
//
//   countersteer_car_template_parts > parts.json
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "content/models/car_design.hpp"
#include "content/models/car_model_assets.hpp"
#include "content/models/car_model_set.hpp"

namespace {

using nlohmann::json;
namespace models = content::models;

json describe(const models::TemplatePart& part) {
    json out = {{"object", part.object}, {"active", part.active}};
    if (!part.mesh.empty()) {
        out["mesh"] = part.mesh;
        out["materials"] = part.materials;
        out["castShadows"] = part.castShadows;
    }
    if (part.hasPosition) out["position"] = {part.position.x, part.position.y, part.position.z};
    if (part.hasRotation) out["rotation"] = {part.rotation.x, part.rotation.y, part.rotation.z};
    return out;
}

}  // namespace

int main() {
    json cars = json::object();
    for (const models::CarDesign& design : models::carDesigns()) {
        json parts = json::array();
        for (const models::TemplatePart& part : models::carTemplateParts(design)) parts.push_back(describe(part));
        json liveries = json::array();
        for (std::size_t i = 1; i <= design.liveries.size(); ++i) {
            liveries.push_back(std::string(models::kCarTexturesPrefix) + design.name + "/livery" + std::to_string(i));
        }
        cars[design.name] = {{"parts", parts}, {"liveries", liveries}, {"paint", models::carPaintMaterial(design.name)}};
    }
    json rims = json::array();
    for (const models::TemplatePart& part : models::rimSetParts()) rims.push_back(describe(part));
    std::printf("%s\n", json({{"cars", cars}, {"rims", rims}}).dump(2).c_str());
    return 0;
}
