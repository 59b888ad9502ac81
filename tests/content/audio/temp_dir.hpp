#pragma once
// A fresh folder under the system temp dir per test, removed afterwards.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace content::audio::testing {

inline std::filesystem::path makeTestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const auto dir = std::filesystem::temp_directory_path() / ("countersteer_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// A test with a fresh folder of its own, `m_dir`, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = makeTestDir(); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

}  // namespace content::audio::testing
