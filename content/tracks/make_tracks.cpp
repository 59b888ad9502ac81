// Writes the generated tracks' scene files:
//   countersteer_make_tracks <scenes folder> <recorded drives folder>
// A race's opponent drive is read from "<drives folder>/<track>.json" when
// present (a drive saved from the game, see docs/TRACKS.md).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "content/city/city_scene.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_scene.hpp"

// Returns 2 for a wrong argument count and 1 at the first drive that does not parse or scene that
// cannot be written. Tracks earlier in the catalogue are on disk by then, and later ones are left
// as they were.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: countersteer_make_tracks <scenes folder> <recorded drives folder>\n";
        return 2;
    }
    const std::filesystem::path scenes = argv[1];
    const std::filesystem::path drives = argv[2];
    for (const content::tracks::TrackEntry& entry : content::tracks::trackCatalogue()) {
        std::optional<nlohmann::ordered_json> drive;
        const std::filesystem::path driveFile = drives / (std::string(entry.scene) + ".json");
        // A missing recording is not an error: drive stays empty and trackScene gets a null
        // pointer. A recording that exists but is malformed ends the run instead of producing a
        // race without it.
        if (entry.race && std::filesystem::exists(driveFile)) {
            std::ifstream in(driveFile);
            try {
                drive = nlohmann::ordered_json::parse(in);
            } catch (const std::exception& e) {
                std::cerr << driveFile.string() << ": " << e.what() << "\n";
                return 1;
            }
        }
        const content::tracks::TrackPlan plan = content::tracks::generateTrackPlan(entry.kind);
        // The pointer reaches into this iteration's optional, so it is good only until the loop
        // body ends.
        const nlohmann::ordered_json scene = content::tracks::trackScene(plan, drive ? &*drive : nullptr);
        const std::filesystem::path file = scenes / (std::string(entry.scene) + ".json");
        if (!content::city::writeSceneFile(file, scene)) {
            std::cerr << file.string() << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
