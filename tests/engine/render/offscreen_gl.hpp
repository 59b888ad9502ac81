#pragma once
// An off-screen window with a GL context for render tests: SDL's offscreen
// video driver (EGL on Mesa's llvmpipe here). Tests skip with the reason
// only when no context can be created at all.

#include <memory>
#include <string>

#include "engine/platform/window.hpp"

namespace engine::render::test {

class OffscreenGl {
public:
    /// The process's context, created on first use at `width` × `height`.
    static OffscreenGl& get(int width = 320, int height = 180);

    engine::platform::Window* window() const { return m_window.get(); }
    const std::string& failure() const { return m_failure; }

private:
    OffscreenGl(int width, int height);
    std::unique_ptr<engine::platform::Window> m_window;
    std::string m_failure;
};

}  // namespace engine::render::test

/// Skips the current test when no GL context is available.
#define REQUIRE_GL_CONTEXT()                                                                   \
    do {                                                                                       \
        auto& gl = ::engine::render::test::OffscreenGl::get();                                 \
        if (!gl.window()) GTEST_SKIP() << "no OpenGL context could be created: " << gl.failure(); \
    } while (false)
