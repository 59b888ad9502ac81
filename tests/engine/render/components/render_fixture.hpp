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

/// Collects the warnings and errors logged while it lives.
class LogCapture {
public:
    LogCapture() {
        m_id = log::addListener([this](log::Level level, std::string_view line) {
            if (level >= log::Level::Warning) lines.emplace_back(line);
        });
    }
    ~LogCapture() { log::removeListener(m_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool mentions(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    int m_id = 0;
};

}  // namespace engine::render::test
