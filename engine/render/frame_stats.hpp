#pragma once
// What the last frame cost, for the benchmark, the debug overlay and tests.

#include <cstddef>

namespace engine::render {

struct FrameStats {
    int drawCalls = 0;         ///< every draw command of the frame, all passes
    int shadowDrawCalls = 0;   ///< of which in the shadow pass
    std::size_t triangles = 0; ///< submitted in the main pass
    int visibleInstances = 0;  ///< dynamic instances that passed culling
    int culledInstances = 0;   ///< dynamic instances outside the view
    int staticBatches = 0;     ///< batches drawn in the main pass
    std::size_t particles = 0;
    std::size_t textureBytes = 0;  ///< GPU memory held by textures
    double cpuMilliseconds = 0.0;  ///< time spent in Renderer::render on the calling thread
};

}  // namespace engine::render
