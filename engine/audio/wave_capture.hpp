#pragma once
// Recording the mixed output to a WAV file, for tests and scenario runs that
// check what the player would hear. OpenAL Soft's "wave" driver writes the
// mix to a file in real time; it is chosen through OpenAL Soft's
// configuration file, which the ALSOFT_CONF environment variable names.

#include <filesystem>

namespace engine::audio {

/// Writes an OpenAL Soft configuration to `configFile` that sends the mix
/// (44.1 kHz, stereo, 16-bit) to `wavFile`, and points ALSOFT_CONF at it.
/// OpenAL Soft reads its configuration once per process, at its first use,
/// so call this before the first audio Device is created. Each OpenAL device
/// opened afterwards overwrites `wavFile`; the file is complete once the
/// device is destroyed. Throws std::runtime_error if the file cannot be written.
void routeOutputToWaveFile(const std::filesystem::path& configFile, const std::filesystem::path& wavFile);

}  // namespace engine::audio
