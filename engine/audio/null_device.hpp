#pragma once
// The null back-end: no output, but every voice keeps its state and its time
// advances in Device::update by dt × pitch, so headless runs see the same
// playing/stopped states as real ones.

#include <memory>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

std::unique_ptr<Device> createNullDevice();

}  // namespace engine::audio
