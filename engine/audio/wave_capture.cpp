/*
 * Writes the OpenAL Soft configuration file and then sets the environment variable naming it, so
 * the variable changes only after a complete write.
 */
#include "engine/audio/wave_capture.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace engine::audio {

void routeOutputToWaveFile(const std::filesystem::path& configFile, const std::filesystem::path& wavFile) {
    std::ofstream out(configFile, std::ios::trunc);
    out << "[general]\n"
           "drivers = wave\n"
           "frequency = 44100\n"
           "channels = stereo\n"
           "sample-type = int16\n"
           "[wave]\n"
           "file = "
        << wavFile.string() << "\n";
    out.close();
    // Tested after close(), because buffered text may fail to reach the disk only then.
    if (!out) throw std::runtime_error(configFile.string() + ": cannot write the audio capture configuration");
    ::setenv("ALSOFT_CONF", configFile.c_str(), 1);
}

}  // namespace engine::audio
