// Records the race strip's opponent: a closed-loop driver takes the player's
// car down the strip from the middle of the start grid, through the real
// count-down and physics, while the car records its drive; after the finish
// it brakes and stands, so that an opponent that has finished waits there.
//   countersteer_record_drive <output file>
// The output is a drive as the game saves it (content/tracks/drives/RaceStrip.json);
// countersteer_make_tracks puts it into the scene.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "apps/countersteer/game_app.hpp"
#include "apps/record_drive/path_driver.hpp"
#include "content/tracks/track_plan.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "game/road/race.hpp"
#include "game/vehicle/car.hpp"

namespace {

constexpr float kStep = 0.02f;
constexpr float kRunOut = 40.0f;       // m past the finish before braking
constexpr float kStandSeconds = 60.0f;  // recorded standing after the finish

std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "countersteer-record-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder under " + pattern);
    return pattern;
}

int record(const std::filesystem::path& output) {
    const std::filesystem::path data = freshFolder();
    app::AppOptions options;
    options.headless = true;
    options.dataDir = data;
    options.contentDir = COUNTERSTEER_DEFAULT_CONTENT_DIR;
    app::GameApp game(options);
    engine::Engine& engine = game.engine();
    engine.loadSceneNow("RaceStrip");
    engine.runPendingStarts();

    auto* race = engine.findObjectOfType<game::Race>();
    if (!race || !race->player) throw std::runtime_error("RaceStrip has no race, or the race made no cars");
    auto* car = race->player->getComponent<game::Car>();
    const content::tracks::TrackPlan plan = content::tracks::generateTrackPlan(content::tracks::TrackKind::RaceStrip);
    // The middle of the grid: an opponent on either start position is pulled
    // half a lane over and stays clear of the player beside it.
    const content::tracks::Placement& a = plan.starts[0];
    const content::tracks::Placement& b = plan.starts[1];
    car->transform().setPosition((a.position + b.position) * 0.5f);
    car->ToggleRecording();

    tools::PathDriver driver(plan.centre);
    bool finished = false;
    float standing = 0.0f;
    for (int frame = 0; frame < 50 * 240 && standing < kStandSeconds; ++frame) {
        const engine::Transform& pose = car->transform();
        if (pose.position().z > plan.finishZ + kRunOut) finished = true;
        if (finished) {
            driver.stop(engine.input(), pose, car->Speed / 2.4f);
            standing += kStep;
        } else if (!car->WaitMode) {
            // Released: without an opponent the race decides nothing, and the recording runs on past the line.
            if (race->bot) engine.destroy(*race->bot);
            driver.drive(engine.input(), pose, car->Speed / 2.4f);
        }
        engine.frame(kStep);
    }
    if (!finished) throw std::runtime_error("the driver did not reach the finish");
    car->Recording = false;
    game::saveRecordedDrive(*car->history, output);
    std::cout << output.string() << ": " << car->history->recorded << " samples\n";
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: countersteer_record_drive <output file>\n";
        return 2;
    }
    try {
        return record(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "countersteer_record_drive: " << e.what() << "\n";
        return 1;
    }
}
