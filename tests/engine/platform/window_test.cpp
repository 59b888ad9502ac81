// A real off-screen window and event pump (SDL's offscreen driver).
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/event_pump.hpp"
#include "engine/platform/window.hpp"

namespace engine::platform {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when the video subsystem starts, so the variable has to be
        // set before the window is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.offscreen = true;
        settings.width = 400;
        settings.height = 300;
        try {
            m_window = std::make_unique<Window>(settings);
        } catch (const std::exception& error) {
            // Skipping inside SetUp() also skips the test body, so the tests can use m_window
            // without a null check.
            GTEST_SKIP() << "no window or GL context could be created: " << error.what();
        }
    }
    std::unique_ptr<Window> m_window;
};

TEST_F(WindowTest, Window_OffscreenGivesACoreContextOfTheAskedSize) {
    EXPECT_EQ(m_window->videoDriver(), "offscreen");
    EXPECT_EQ(m_window->size(), glm::ivec2(400, 300));
    EXPECT_EQ(m_window->pixelSize(), glm::ivec2(400, 300));
    EXPECT_FALSE(m_window->isMinimised());
    const std::string version = m_window->glVersion();
    ASSERT_GE(version.size(), 3u);
    // Reads major and minor from the first and third characters, so "3.3" gives 33, the lowest
    // version accepted.
    EXPECT_GE((version[0] - '0') * 10 + (version[2] - '0'), 33) << version;
}

TEST_F(WindowTest, Vsync_ReportsWhatTheDriverAccepted) {
    // Drivers may refuse vsync, so either answer is fine as long as vsync() agrees with it.
    // Turning it off has to work.
    const bool accepted = m_window->setVsync(true);
    EXPECT_EQ(m_window->vsync(), accepted);
    EXPECT_TRUE(m_window->setVsync(false));
    EXPECT_FALSE(m_window->vsync());
}

TEST_F(WindowTest, EventPump_DeliversQueuedEventsInOrder) {
    EventPump pump;
    // Without this, leftover window events would break the exact count of two below.
    pump.poll();  // whatever the window's creation queued
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    // SDL copies the event into its queue, so the local variable need not outlive the call.
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::vector<Event> events = pump.poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<KeyEvent>(events[0]).key, Key::F11);
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(events[1]));
    EXPECT_TRUE(pump.poll().empty());
    EXPECT_EQ(pump.connectedControllers(), 0);
}

}  // namespace
}  // namespace engine::platform
