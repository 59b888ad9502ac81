/*
 * Serves track meshes and collision meshes by generating them from the asset path. Both loaders
 * cut the path into a track and a part, fetch the track's plan from a cache they share and hand it
 * to the builders in track_models. An unknown track is caught while the path is resolved, an
 * unknown part by the builder, and both reach the caller as AssetError.
 */
#include "content/tracks/track_assets.hpp"

#include <map>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_models.hpp"
#include "engine/physics/components/collision_mesh_asset.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::tracks {
namespace {

constexpr std::string_view kModels = "models/tracks/";
constexpr std::string_view kCollision = "collision/tracks/";

/// Plans are made once per track and kept for the parts that follow.
class PlanCache {
public:
    // Null means no such track, and nothing is stored for it. The returned pointer stays good
    // while the cache lives, because each plan has its own allocation and no entry is removed.
    const TrackPlan* find(std::string_view track) {
        if (auto it = m_plans.find(track); it != m_plans.end()) return it->second.get();
        const std::optional<TrackKind> kind = trackByName(track);
        if (!kind) return nullptr;
        auto plan = std::make_unique<TrackPlan>(generateTrackPlan(*kind));
        return m_plans.emplace(std::string(track), std::move(plan)).first->second.get();
    }

private:
    // std::less<> lets find() look up a string_view without first building a string.
    std::map<std::string, std::unique_ptr<TrackPlan>, std::less<>> m_plans;
};

// Owns nothing: plan belongs to the cache, and part views the characters of the path given to
// resolve.
struct PartPath {
    const TrackPlan* plan;
    std::string_view part;
};

// The path must start with the prefix, which is cut off by length alone.
// "models/tracks/SnowCourse/Banks" gives the plan of SnowCourse and the part "Banks"; only the
// first slash after the prefix splits.
PartPath resolve(PlanCache& plans, std::string_view path, std::string_view prefix) {
    const std::string_view name = path.substr(prefix.size());
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) throw engine::AssetError(fmt::format("'{}': no such track part", path));
    const TrackPlan* plan = plans.find(name.substr(0, slash));
    if (!plan) throw engine::AssetError(fmt::format("'{}': no track named '{}'", path, name.substr(0, slash)));
    return {plan, name.substr(slash + 1)};
}

}  // namespace

void registerTrackModels(engine::AssetLibrary& assets) {
    // Both lambdas hold this pointer, which keeps the cache alive after this function returns and
    // builds a track's visible and collision meshes from the same plan.
    auto plans = std::make_shared<PlanCache>();
    assets.addLoader(
        engine::render::MeshAsset::kAssetKind,
        [plans](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            const PartPath at = resolve(*plans, path, kModels);
            try {
                return engine::render::makeMeshAsset(path, buildTrackPart(*at.plan, at.part).mesh);
            } catch (const std::invalid_argument& e) {
                throw engine::AssetError(fmt::format("mesh '{}': {}", path, e.what()));
            }
        },
        std::string(kModels));
    assets.addLoader(
        engine::physics::CollisionMeshAsset::kAssetKind,
        [plans](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            const PartPath at = resolve(*plans, path, kCollision);
            try {
                CollisionSoup soup = buildTrackCollision(*at.plan, at.part);
                return std::make_shared<engine::physics::CollisionMeshAsset>(std::make_shared<engine::physics::TriangleMesh>(
                    std::move(soup.vertices), std::move(soup.indices), std::string(path)));
            } catch (const std::invalid_argument& e) {
                throw engine::AssetError(fmt::format("collision mesh '{}': {}", path, e.what()));
            }
        },
        std::string(kCollision));
}

}  // namespace content::tracks
