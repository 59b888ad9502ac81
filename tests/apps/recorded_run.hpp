#pragma once
// Runs the built game on a scenario script with its audio mix recorded
// through OpenAL Soft's wave driver, and hands back what the script printed
// and the recording.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/audio/clip.hpp"
#include "content/audio/wav_file.hpp"

namespace countersteer::testing {

struct RecordedRun {
    std::vector<nlohmann::json> lines;  ///< the script's output, one JSON object a line
    content::audio::Clip mix;
    int exitCode = -1;
};

/// The sound cache the scenario tests share, next to the game.
inline std::filesystem::path sharedSoundCache() {
    return std::filesystem::path(COUNTERSTEER_GAME).parent_path() / "test-cache";
}

/// Runs `script` in a fresh data folder named after `name` (removed afterwards).
inline RecordedRun recordScript(const std::string& name, const std::string& script) {
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "run.scn") << script;
    const auto wav = folder / "mix.wav";
    const std::string command = std::string(COUNTERSTEER_GAME) + " --headless --data-dir '" + folder.string() +
                                "' --cache-dir '" + sharedSoundCache().string() + "' --record-audio '" + wav.string() +
                                "' --script '" + (folder / "run.scn").string() + "'";
    RecordedRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), line.size(), pipe)) run.lines.push_back(nlohmann::json::parse(line.data()));
    run.exitCode = ::pclose(pipe);
    run.mix = content::audio::readWav(wav);
    std::filesystem::remove_all(folder);
    return run;
}

}  // namespace countersteer::testing
