/*
 * Builds the generated meshes of a car and describes the template objects that show them. String
 * keys tie the two halves together: the mesh builders file a mesh under a key, while
 * carTemplateParts and rimSetParts put a path prefix before the same key and ask partMaterials for
 * its materials. Renaming a key therefore means changing the builder, the material lookup and the
 * template list together. The functions keep no state between calls, and their results depend on
 * the design or names passed in.
 */
#include "content/models/car_model_set.hpp"

#include "content/models/body_kit.hpp"
#include "content/models/body_model.hpp"
#include "content/models/body_surface.hpp"
#include "content/models/cockpit_model.hpp"
#include "content/models/lamp_models.hpp"
#include "content/models/livery_layout.hpp"
#include "content/models/surface_builder.hpp"
#include "content/models/wheel_models.hpp"

namespace content::models {
namespace {

const std::string kMaterials = "materials/cars/";

/// A quad on the ground under the car, a little larger than its footprint.
engine::render::Mesh buildShadow(const BodySurface& surface) {
    const CarDesign& d = surface.design();
    // The width is sampled at z = 0 only, so the quad stays a rectangle however the body tapers.
    const float half = surface.halfWidth(0.0f) + 0.2f;
    const float front = d.frontZ + 0.25f, rear = d.rearZ - 0.25f;
    constexpr float y = 0.012f;
    SurfaceBuilder out;
    out.addGridFacing({{{-half, y, rear}, {half, y, rear}}, {{-half, y, front}, {half, y, front}}}, {0, 1, 0});
    // Maps the texture once over the quad: u runs from 0 at -half to 1 at +half, v from 0 at the
    // rear to 1 at the front. With half = 1, x = 0.5 gives u = 1.5 / 2 = 0.75.
    return out.build(10.0f, [&](const glm::vec3& p, const glm::vec3&) {
        return glm::vec2((p.x + half) / (2.0f * half), (p.z - rear) / (front - rear));
    });
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

CarModelSet buildCarModels(const CarDesign& design) {
    CarModelSet set;
    set.car = design.name;
    const BodySurface surface(design);
    const LiveryLayout layout(design);
    set.meshes["Body"] = buildBody(surface, layout);
    set.meshes["Glass"] = buildGlass(surface);
    set.meshes["Lights"] = buildLights(surface);
    set.meshes["BrakeLights"] = buildBrakeLights(surface);
    set.meshes["Headlights"] = buildHeadlightGlow(surface);
    set.meshes["Shadow"] = buildShadow(surface);
    set.meshes["Cockpit"] = buildCockpit(surface);
    // A copy, because the design is const and the misc group has to join the same loop. That
    // group's name must be "Misc", since the template and the material lookup spell the prefix
    // out.
    std::vector<PartGroup> groups = design.groups;
    groups.push_back(design.misc);
    for (const PartGroup& group : groups) {
        for (const PartVariant& variant : group.variants) {
            if (variant.kind == PartKind::Empty) continue;
            // Two variants of the same name in one group would share a key, and the later mesh
            // would replace the earlier.
            set.meshes[group.name + "/" + variant.name] = buildPart(surface, layout, variant);
        }
    }
    return set;
}

std::map<std::string, engine::render::Mesh> buildSharedModels() {
    std::map<std::string, engine::render::Mesh> meshes;
    for (int i = 0; i < kRimDesignCount; ++i) {
        // The name list must follow the order of the RimDesign values, or a rim is filed under
        // another design's name.
        meshes["rims/" + rimDesignNames()[static_cast<std::size_t>(i)]] = buildRim(static_cast<RimDesign>(i));
    }
    meshes["tyre"] = buildTyre();
    meshes["brake_disc"] = buildBrakeDisc();
    meshes["steering_wheel"] = buildSteeringWheel();
    meshes["needle"] = buildNeedle();
    meshes["air_freshener"] = buildAirFreshener();
    return meshes;
}

std::string carPaintMaterial(const std::string& car) { return kMaterials + car + "Paint"; }

// Exact keys are tested before group prefixes, and an unknown key falls through to the body-kit
// list instead of failing. The order of each list is the sub-mesh order.
std::vector<std::string> partMaterials(const std::string& car, const std::string& key) {
    const std::string paint = carPaintMaterial(car);
    if (key == "Body") return {paint, kMaterials + "trim"};
    if (key == "Glass") return {kMaterials + "glass"};
    if (key == "Lights") return {kMaterials + "lamps"};
    if (key == "BrakeLights") return {kMaterials + "brakelight"};
    if (key == "Headlights") return {kMaterials + "headlight_glow", kMaterials + "headlight_beam", kMaterials + "taillight_glow"};
    if (key == "Shadow") return {kMaterials + "shadow"};
    // buildCockpit puts the trim in sub-mesh 0 and the dial marks and mirror glass in sub-mesh 1.
    if (key == "Cockpit") return {kMaterials + "interior", kMaterials + "dial_marks"};
    if (startsWith(key, "rims/")) return {kMaterials + "chrome", kMaterials + "Rim"};
    if (key == "tyre") return {kMaterials + "Tyre", kMaterials + "sidewall"};
    if (key == "brake_disc") return {kMaterials + "brake_disc", kMaterials + "brake_hat"};
    if (key == "steering_wheel") return {kMaterials + "interior", kMaterials + "chrome"};
    if (key == "needle") return {kMaterials + "needle"};
    if (key == "air_freshener") return {kMaterials + "air_freshener"};
    if (startsWith(key, "Misc/")) return {paint, kMaterials + "trim", kMaterials + "strap"};
    if (startsWith(key, "FrontBumpers/") || startsWith(key, "RearBumpers/")) {
        return {paint, kMaterials + "trim", kMaterials + "chrome", kMaterials + "plate"};
    }
    // Body-kit parts: paint, trim, bright metal.
    return {paint, kMaterials + "trim", kMaterials + "chrome"};
}

std::vector<TemplatePart> carTemplateParts(const CarDesign& design) {
    const std::string car = design.name;
    const std::string own = std::string(kCarModelsPrefix) + car + "/";
    std::vector<TemplatePart> parts;
    // Returns a reference into `parts`, which the next insertion may invalidate, so callers set
    // their flags before adding anything else.
    const auto show = [&](std::string object, const std::string& key, bool shared = false) -> TemplatePart& {
        TemplatePart part;
        part.object = std::move(object);
        part.mesh = (shared ? std::string(kCarModelsPrefix) : own) + key;
        part.materials = partMaterials(car, key);
        return parts.emplace_back(std::move(part));
    };
    // Adds an object without a mesh that carries the placement, leaving the child's own transform
    // unset.
    const auto holder = [&](std::string object, glm::vec3 position, glm::vec3 rotation) {
        TemplatePart part;
        part.object = std::move(object);
        part.hasPosition = part.hasRotation = true;
        part.position = position;
        part.rotation = rotation;
        parts.push_back(std::move(part));
    };

    // Only what stands out of the body's outline casts a shadow: the body, the
    // bumpers and wings, the tyres. Everything else would cost a shadow draw
    // for a shadow the body already casts.
    show("Model/Body", "Body");
    show("Model/Glass", "Glass").castShadows = false;
    show("Model/Lights", "Lights").castShadows = false;
    TemplatePart& brakes = show("Model/BrakeLights", "BrakeLights");
    brakes.active = false;
    brakes.castShadows = false;
    show("Model/Cockpit", "Cockpit").castShadows = false;
    // buildCockpit takes its dial positions from this same layout, so the needles' pivots land on
    // the modelled dials.
    const CockpitLayout cockpit = cockpitLayout(design);
    holder("Model/Cockpit/Column", cockpit.column, cockpit.columnRotation);
    show("Model/Cockpit/Column/SteeringWheel", "steering_wheel", true).castShadows = false;
    holder("Model/Cockpit/RevCounter", cockpit.revCounter, cockpit.dialRotation);
    show("Model/Cockpit/RevCounter/Needle", "needle", true).castShadows = false;
    holder("Model/Cockpit/Speedometer", cockpit.speedometer, cockpit.dialRotation);
    show("Model/Cockpit/Speedometer/Needle", "needle", true).castShadows = false;
    // The position comes from the tilted mirror's frame, but the zero rotation lets the string
    // hang straight down.
    holder("Model/Cockpit/AirFreshener", cockpit.freshener, glm::vec3(0.0f));
    show("Model/Cockpit/AirFreshener/Tree", "air_freshener", true).castShadows = false;
    for (const PartGroup& group : design.groups) {
        const bool stickingOut = group.name == "FrontBumpers" || group.name == "RearBumpers" || group.name == "Wings";
        for (const PartVariant& variant : group.variants) {
            if (variant.kind == PartKind::Empty) continue;
            show("Model/" + group.name + "/" + variant.name, group.name + "/" + variant.name).castShadows = stickingOut;
        }
    }
    for (std::size_t i = 0; i < design.misc.variants.size(); ++i) {
        const PartVariant& variant = design.misc.variants[i];
        TemplatePart* part = nullptr;
        // Unlike the groups above, an empty misc variant still gets an object, so the first choice
        // can be one that shows nothing.
        if (variant.kind == PartKind::Empty) {
            part = &parts.emplace_back();
            part->object = "Misc/" + variant.name;
        } else {
            part = &show("Misc/" + variant.name, "Misc/" + variant.name);
            part->castShadows = false;
        }
        // Only the first variant starts active: three variants give true, false, false.
        part->active = i == 0;
    }
    TemplatePart& headlights = show("Headlights", "Headlights");
    headlights.active = false;
    headlights.castShadows = false;
    show("shadow", "Shadow").castShadows = false;
    TemplatePart& eye = parts.emplace_back();
    eye.object = "FPS";
    eye.hasPosition = true;
    eye.position = cockpit.eye;
    for (const char* wheel : {"FL", "FR", "RL", "RR"}) {
        const std::string base = std::string(wheel) + "/Wheel/WHEEL";
        // The wheels' models face +x: the left-hand ones are turned round.
        if (wheel[1] == 'L') {
            // The second letter picks FL and RL. This entry precedes the disc, which is its child
            // and so turns with it.
            TemplatePart turn;
            turn.object = base;
            turn.hasRotation = true;
            turn.rotation = {0.0f, 180.0f, 0.0f};
            parts.push_back(turn);
        }
        show(base + "/g_Brake_Disk_LF", "brake_disc", true).castShadows = false;
    }
    return parts;
}

std::vector<TemplatePart> rimSetParts() {
    std::vector<TemplatePart> parts;
    for (const std::string& name : rimDesignNames()) {
        TemplatePart part;
        part.object = name;
        part.mesh = std::string(kCarModelsPrefix) + "rims/" + name;
        // No car name is needed, because the rim and tyre lists leave out the paint.
        part.materials = partMaterials("", "rims/" + name);
        part.castShadows = false;  // inside the tyre's shadow
        parts.push_back(part);
    }
    // Keeps the default castShadows = true, which the rims above rely on.
    TemplatePart tyre;
    tyre.object = "Tyre";
    tyre.mesh = std::string(kCarModelsPrefix) + "tyre";
    tyre.materials = partMaterials("", "tyre");
    parts.push_back(tyre);
    return parts;
}

}  // namespace content::models
