#pragma once
// The OpenAL Soft back-end. OpenAL's names stay inside openal_device.cpp.

#include <memory>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

/// Opens the default output device, or returns null (with the reason logged)
/// when there is none. Which driver OpenAL Soft uses follows its own
/// configuration (e.g. ALSOFT_CONF naming a file with `drivers = wave`).
std::unique_ptr<Device> openOpenAlDevice();

}  // namespace engine::audio
