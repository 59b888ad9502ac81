#include "engine/audio/audio_device.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

TEST(DeviceCreate, FallsBackToTheNullBackEndWithAWarningWhenOpenAlHasNoDevice) {
    // OpenAL Soft's wave driver refuses to open without a file name; with it
    // as the only driver, no output device can be opened.
    const auto config = std::filesystem::temp_directory_path() / ("countersteer_no_output_" + std::to_string(::getpid()) + ".conf");
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile =\n";
    ::setenv("ALSOFT_CONF", config.c_str(), 1);

    std::string warnings;
    const int listener = log::addListener([&](log::Level level, std::string_view line) {
        if (level == log::Level::Warning) warnings += std::string(line) + "\n";
    });
    const std::unique_ptr<Device> device = Device::create(Backend::OpenAL);
    log::removeListener(listener);
    std::filesystem::remove(config);

    EXPECT_EQ(device->backend(), Backend::Null);
    EXPECT_NE(warnings.find("null back-end"), std::string::npos) << warnings;
}

}  // namespace
}  // namespace engine::audio
