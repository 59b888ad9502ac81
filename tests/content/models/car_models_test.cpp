// The generated car models: every mesh drawable and facing out, every part
// variant its own shape, the triangle budget, distinct rims and liveries,
// the same output on every run, and wheels where the templates put them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/models/car_design.hpp"
#include "content/models/car_liveries.hpp"
#include "content/models/body_surface.hpp"
#include "content/models/car_model_set.hpp"
#include "content/models/cockpit_cabin.hpp"
#include "content/models/cockpit_model.hpp"
#include "content/models/wheel_models.hpp"
#include "engine/core/asset.hpp"

namespace content::models {
namespace {

using engine::render::Mesh;

/// The car sets are slow to build under the sanitizers; build each once.
const CarModelSet& modelsOf(const CarDesign& design) {
    // Keyed by design name, so two designs with one name would share the first one's models.
    // Inserting into a std::map leaves existing entries where they are, so references returned
    // earlier stay valid as more cars are built.
    static std::map<std::string, CarModelSet> sets;
    auto it = sets.find(design.name);
    if (it == sets.end()) it = sets.emplace(design.name, buildCarModels(design)).first;
    return it->second;
}

const std::map<std::string, Mesh>& sharedModels() {
    static const std::map<std::string, Mesh> shared = buildSharedModels();
    return shared;
}

// Compares the triangle count and both corners of the bounding box, within 0.1 mm if units are
// metres. It does not look at single vertices: two meshes that differ only inside the same box,
// with equal counts, are taken as the same shape.
bool sameShape(const Mesh& a, const Mesh& b) {
    const auto close = [](const glm::vec3& p, const glm::vec3& q) { return glm::length(p - q) < 1e-4f; };
    return a.triangleCount() == b.triangleCount() && close(a.bounds().min, b.bounds().min) &&
           close(a.bounds().max, b.bounds().max);
}

/// Volume enclosed by the triangles, positive when they face outwards.
float signedVolume(const Mesh& mesh) {
    // Adds up the signed tetrahedra between the origin and each triangle. On a closed mesh the
    // parts outside the body cancel, so the origin may lie anywhere. For the corners (1,0,0),
    // (0,1,0), (0,0,1) the triple product is 1 and the share 1/6; swapping two corners gives -1/6.
    // The sum is kept in double because many small terms of both signs meet here.
    double volume = 0.0;
    for (const auto& subMesh : mesh.subMeshes) {
        for (std::size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const glm::dvec3 a = mesh.positions[subMesh.indices[i]];
            const glm::dvec3 b = mesh.positions[subMesh.indices[i + 1]];
            const glm::dvec3 c = mesh.positions[subMesh.indices[i + 2]];
            volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
    }
    return static_cast<float>(volume);
}

// Each TEST_P below runs once per car design, supplied by the INSTANTIATE line further down.
class CarModels : public ::testing::TestWithParam<CarDesign> {};

}  // namespace

// Names the car in failure messages instead of dumping its bytes.
void PrintTo(const CarDesign& design, std::ostream* out) { *out << design.name; }

namespace {

TEST_P(CarModels, EveryMeshIsDrawableWithOneMaterialPerSubMesh) {
    const CarDesign& design = GetParam();
    std::map<std::string, const Mesh*> meshes;
    // Keeping pointers is fine here because both model sets live in function statics that outlast
    // the test. The shared meshes are added second, so they would win if a car used the same key.
    for (const auto& [key, mesh] : modelsOf(design).meshes) meshes[key] = &mesh;
    for (const auto& [key, mesh] : sharedModels()) meshes[key] = &mesh;
    for (const auto& [key, mesh] : meshes) {
        EXPECT_EQ(mesh->validationError(), std::nullopt) << key;
        EXPECT_GT(mesh->triangleCount(), 0u) << key;
        // The material list is looked up by car and mesh key, and its length must match the
        // submeshes, so adding a submesh to a model means adding a material too.
        EXPECT_EQ(mesh->subMeshes.size(), partMaterials(design.name, key).size()) << key;
    }
}

TEST_P(CarModels, BodyEnclosesItsVolumeFacingOutwards) {
    const Mesh& body = modelsOf(GetParam()).meshes.at("Body");
    const glm::vec3 size = body.bounds().size();
    const float box = size.x * size.y * size.z;
    // A car fills a good part of its bounding box, and no triangle faces inwards enough to cancel it.
    EXPECT_GT(signedVolume(body), 0.45f * box);
    // With a bounding box of 10 cubic metres the body must enclose between 4.5 and 9. The upper
    // limit catches a body that is little more than a box, the lower one flipped or missing
    // surfaces.
    EXPECT_LT(signedVolume(body), 0.9f * box);
}

TEST_P(CarModels, GlassAndLampsFaceOutwards) {
    const CarDesign& design = GetParam();
    // Seen from the middle of the car every pane and lens faces away.
    const glm::vec3 middle(0.0f, 0.6f, 0.5f * (design.frontZ + design.rearZ));
    for (const char* key : {"Glass", "Lights", "BrakeLights"}) {
        const Mesh& mesh = modelsOf(design).meshes.at(key);
        std::size_t triangles = 0, outwards = 0;
        for (const auto& subMesh : mesh.subMeshes) {
            for (std::size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
                const glm::vec3& a = mesh.positions[subMesh.indices[i]];
                // The cross product of two edges points to the side from which the corners run
                // counter-clockwise. Its length does not matter, as only the sign of the dot
                // product is used.
                const glm::vec3 n = glm::cross(mesh.positions[subMesh.indices[i + 1]] - a, mesh.positions[subMesh.indices[i + 2]] - a);
                ++triangles;
                // The comparison is strict, so a triangle with no area, or one whose plane passes
                // through the middle point, does not count as outward and fails the check.
                if (glm::dot(n, a - middle) > 0.0f) ++outwards;
            }
        }
        EXPECT_EQ(outwards, triangles) << key;
    }
}

TEST_P(CarModels, EachPartVariantHasItsOwnShape) {
    const CarDesign& design = GetParam();
    std::vector<PartGroup> groups = design.groups;
    // The misc group is held apart from the others in the design, so it is added here to be
    // checked in the same way.
    groups.push_back(design.misc);
    for (const PartGroup& group : groups) {
        std::vector<std::string> keys;
        for (const PartVariant& variant : group.variants) {
            // Empty variants are left out because they stand for no part and have no shape to
            // compare. The key is built as group/variant, the form under which the model set
            // stores its meshes.
            if (variant.kind != PartKind::Empty) keys.push_back(group.name + "/" + variant.name);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a mesh with itself: four
            // variants give six comparisons.
            for (std::size_t j = i + 1; j < keys.size(); ++j) {
                EXPECT_FALSE(sameShape(modelsOf(design).meshes.at(keys[i]), modelsOf(design).meshes.at(keys[j])))
                    << keys[i] << " and " << keys[j];
            }
        }
    }
}

/// Triangles of the car as shown: body, glass, lamps, cockpit, shadow, four
/// wheels with a rim, and one variant of every group (the heaviest or the lightest).
std::size_t carTriangles(const CarDesign& design, bool heaviest) {
    // Adds the car's fixed meshes, one variant from each group and the shared wheel and cockpit
    // parts. Choosing the extreme in each group separately gives the extreme for the whole car, so
    // the two calls bracket every mix of parts a player can fit.
    const auto& meshes = modelsOf(design).meshes;
    std::size_t total = 0;
    for (const char* key : {"Body", "Glass", "Lights", "BrakeLights", "Headlights", "Shadow", "Cockpit"}) {
        total += meshes.at(key).triangleCount();
    }
    const auto pick = [&](std::size_t current, std::size_t candidate) {
        return heaviest ? std::max(current, candidate) : std::min(current, candidate);
    };
    std::vector<PartGroup> groups = design.groups;
    groups.push_back(design.misc);
    for (const PartGroup& group : groups) {
        // The start value loses against the first candidate: 0 for a maximum, SIZE_MAX for a
        // minimum. A group needs at least one variant, or the lightest sum would take in SIZE_MAX
        // itself.
        std::size_t chosen = heaviest ? 0 : SIZE_MAX;
        for (const PartVariant& variant : group.variants) {
            const std::size_t n =
                variant.kind == PartKind::Empty ? 0 : meshes.at(group.name + "/" + variant.name).triangleCount();
            chosen = pick(chosen, n);
        }
        total += chosen;
    }
    std::size_t rim = heaviest ? 0 : SIZE_MAX;
    // All rim designs are candidates for each car, because rims are shared and not part of a
    // design's groups.
    for (const std::string& name : rimDesignNames()) rim = pick(rim, sharedModels().at("rims/" + name).triangleCount());
    const std::size_t wheel = rim + sharedModels().at("tyre").triangleCount() + sharedModels().at("brake_disc").triangleCount();
    const std::size_t cockpit = sharedModels().at("steering_wheel").triangleCount() +
                                2 * sharedModels().at("needle").triangleCount() +
                                sharedModels().at("air_freshener").triangleCount();
    // Tyre, disc and rim are drawn at each corner. With 300, 100 and 500 triangles, for example,
    // one wheel is 900 and the car gains 3600.
    return total + 4 * wheel + cockpit;
}

TEST_P(CarModels, MirrorAndAirFreshenerHangInsideTheCabinInFrontOfTheDriver) {
    const CarDesign& design = GetParam();
    const BodySurface surface(design);
    const glm::vec3 eye = design.cockpit.eye;
    const glm::vec3 freshener = cockpitLayout(design).freshener;
    // The mirror and the air freshener share the same limits. The roof or windscreen height is
    // taken at the item's own z, since the surface slopes, while the height at the cowl stands in
    // for the top of the dashboard. Forward is +Z, so being in front of the driver means a z
    // larger than the eye's.
    for (const glm::vec3& p : {mirrorPlace(surface).position, freshener}) {
        EXPECT_LT(p.y, surface.topY(p.z) - 0.03f) << design.name << ": below the roof or windscreen";
        EXPECT_GT(p.y, surface.topY(design.cabin.cowlZ)) << design.name << ": above the dashboard";
        EXPECT_GT(p.z, eye.z + 0.3f) << design.name << ": in front of the driver";
        EXPECT_LT(std::abs(p.x), 0.2f) << design.name << ": near the middle of the car";
    }
    // The freshener's card hangs 0.14 m under its string's knot: it must clear the dashboard.
    EXPECT_GT(freshener.y - 0.14f, surface.topY(design.cabin.cowlZ) - 0.02f) << design.name;
}

TEST_P(CarModels, StaysWithinTheTriangleBudget) {
    const CarDesign& design = GetParam();
    // The heaviest car is held to the upper limit and the lightest to the lower one, so any mix of
    // variants lies between 3000 and 8000. Both numbers are also recorded as test properties for
    // the report.
    const std::size_t most = carTriangles(design, true);
    const std::size_t least = carTriangles(design, false);
    RecordProperty("triangles_heaviest", static_cast<int>(most));
    RecordProperty("triangles_lightest", static_cast<int>(least));
    EXPECT_LE(most, 8000u) << design.name;
    EXPECT_GE(least, 3000u) << design.name;
}

TEST_P(CarModels, IsTheSameOnEveryRun) {
    const CarDesign& design = GetParam();
    // Built directly and not through modelsOf, whose cached set would only be compared with
    // itself. The vectors must be equal to the last bit, so any dependence on unseeded randomness
    // or on addresses in the generator would show here.
    const CarModelSet again = buildCarModels(design);
    for (const auto& [key, mesh] : modelsOf(design).meshes) {
        const Mesh& other = again.meshes.at(key);
        EXPECT_EQ(mesh.positions, other.positions) << key;
        EXPECT_EQ(mesh.normals, other.normals) << key;
        EXPECT_EQ(mesh.uvs, other.uvs) << key;
        // Stops the test on a mismatch, because the next loop indexes both lists with one counter.
        ASSERT_EQ(mesh.subMeshes.size(), other.subMeshes.size()) << key;
        for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) EXPECT_EQ(mesh.subMeshes[s].indices, other.subMeshes[s].indices) << key;
    }
    EXPECT_EQ(liveryImage(design, 1).pixels, liveryImage(design, 1).pixels);
}

TEST_P(CarModels, WheelsAndRevLimitMatchTheTemplate) {
    const CarDesign& design = GetParam();
    const nlohmann::json car = engine::readJsonFile(std::filesystem::path(COUNTERSTEER_CONTENT_DIR) / "cars" / (design.name + ".json"));
    // Collects the template's child positions by name; children without a position are skipped. A
    // wheel that is missing from the template makes at throw, which fails the test. The models and
    // the template are separate sources for the same wheel places, so a change to one has to be
    // made in the other.
    std::map<std::string, glm::vec3> pivots;
    for (const auto& child : car["children"]) {
        if (child.contains("position")) pivots[child["name"]] = {child["position"][0], child["position"][1], child["position"][2]};
    }
    EXPECT_NEAR(pivots.at("FR").x, design.wheels.frontX, 1e-4f);
    EXPECT_NEAR(pivots.at("FR").z, design.wheels.frontZ, 1e-4f);
    EXPECT_NEAR(pivots.at("RR").x, design.wheels.rearX, 1e-4f);
    EXPECT_NEAR(pivots.at("RR").z, design.wheels.rearZ, 1e-4f);
    for (const auto& component : car["components"]) {
        if (component["type"] == "Car") {
            // The rev limit in the car's template and the redline in its cockpit design have to
            // agree exactly, or the dial would not match the engine.
            EXPECT_EQ(component["fields"]["MaxRPM"].get<float>(), design.cockpit.redline);
        }
    }
}

TEST_P(CarModels, ExhaustFlameComesOutOfTheStockExhaust) {
    const CarDesign& design = GetParam();
    const nlohmann::json car = engine::readJsonFile(std::filesystem::path(COUNTERSTEER_CONTENT_DIR) / "cars" / (design.name + ".json"));
    // The result is dereferenced at once, so each design must have a group called Exhaust, and its
    // first variant is taken as the stock part.
    const PartGroup& exhaust = *std::find_if(design.groups.begin(), design.groups.end(),
                                             [](const PartGroup& g) { return g.name == "Exhaust"; });
    const engine::render::Bounds tips = modelsOf(design).meshes.at("Exhaust/" + exhaust.variants.front().name).bounds();
    for (const auto& child : car["children"]) {
        if (child["name"] != "Exhaust Flame") continue;
        // Tests the flame against the exhaust mesh's box grown by 0.1 on all sides. If the box
        // starts at x = 0.40, a flame at 0.32 passes and one at 0.29 does not.
        const glm::vec3 flame(child["position"][0], child["position"][1], child["position"][2]);
        // Within 10 cm of the tips (the flame starts a little inside them).
        EXPECT_TRUE(glm::all(glm::greaterThan(flame, tips.min - 0.1f)) && glm::all(glm::lessThan(flame, tips.max + 0.1f)))
            << design.name << " flame at " << flame.x << ", " << flame.y << ", " << flame.z;
        // Leaves after the first flame found, so the failure below is reached only when the
        // template has none.
        return;
    }
    ADD_FAILURE() << design.name << " has no exhaust flame";
}

// The car's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores and wants no duplicates. A design name with a space would break this.
INSTANTIATE_TEST_SUITE_P(AllCars, CarModels, ::testing::ValuesIn(carDesigns()),
                         [](const ::testing::TestParamInfo<CarDesign>& info) { return info.param.name; });

// Compares the rims pairwise by sameShape, so two designs must differ in triangle count or outer
// size; a new pattern with the same count and box would be reported as a copy.
TEST(CarModelsShared, RimDesignsDiffer) {
    const auto& shared = sharedModels();
    for (std::size_t i = 0; i < rimDesignNames().size(); ++i) {
        for (std::size_t j = i + 1; j < rimDesignNames().size(); ++j) {
            EXPECT_FALSE(sameShape(shared.at("rims/" + rimDesignNames()[i]), shared.at("rims/" + rimDesignNames()[j])))
                << rimDesignNames()[i] << " and " << rimDesignNames()[j];
        }
    }
}

TEST(CarModelsShared, EveryLiveryLooksDifferent) {
    std::vector<std::pair<std::string, engine::render::Image>> liveries;
    for (const CarDesign& design : carDesigns()) {
        ASSERT_EQ(design.liveries.size(), 3u) << design.name;
        // Livery numbers start at 1, and the size check above ensures that 1 to 3 all exist before
        // an image is asked for.
        for (int n = 1; n <= 3; ++n) liveries.emplace_back(design.name + " " + std::to_string(n), liveryImage(design, n));
    }
    for (std::size_t i = 0; i < liveries.size(); ++i) {
        // The pairs run across all cars, so a livery must differ from those of other cars as well
        // as from its own car's.
        for (std::size_t j = i + 1; j < liveries.size(); ++j) {
            const auto& a = liveries[i].second.pixels;
            const auto& b = liveries[j].second.pixels;
            // Guards the loop below, which reads both images with one index.
            ASSERT_EQ(a.size(), b.size());
            double difference = 0.0;
            // Converting to int before subtracting lets the difference be negative, so abs sees
            // its true size. If a quarter of the values differ by 40 the mean is 10 and passes,
            // while a shift of 5 everywhere does not.
            for (std::size_t k = 0; k < a.size(); ++k) difference += std::abs(int(a[k]) - int(b[k]));
            // A mean difference of a few levels per channel: more than a tint, visibly another design.
            EXPECT_GT(difference / static_cast<double>(a.size()), 8.0) << liveries[i].first << " and " << liveries[j].first;
        }
    }
}

// Tries the numbers just outside each end of the valid range 1 to 3. Zero matters most, since a
// plain conversion to an index would turn it into -1.
TEST(CarModelsShared, LiveryNumbersOutsideTheDesignAreRefused) {
    const CarDesign& kestrel = carDesigns().front();
    EXPECT_THROW(liveryImage(kestrel, 0), std::out_of_range);
    EXPECT_THROW(liveryImage(kestrel, 4), std::out_of_range);
}

}  // namespace
}  // namespace content::models
