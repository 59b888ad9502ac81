#pragma once
// Engines over the scenes, materials and textures in
// tests/engine/render/components/data, with the renderer's assets and
// component types registered, and a log capture for the warnings they give.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_types.hpp"
#include "tests/support/log_capture.hpp"

namespace engine::render::test {

inline EngineOptions renderTestOptions() { return EngineOptions{COUNTERSTEER_TEST_DATA_DIR, 1}; }

/// An engine that knows the renderer's assets and components.
class RenderTestEngine : public Engine {
public:
    RenderTestEngine() : Engine(renderTestOptions()) {
        registerRenderAssets(assets());
        registerRenderTypes(types());
    }
};

using test_support::LogCapture;

}  // namespace engine::render::test
