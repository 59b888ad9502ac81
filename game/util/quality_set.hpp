#pragma once
// `QualitySet`: hands the settings controls' choices (quality level, screen
// resolution, vertical sync) to the engine, unchecked. Engine-wide: the
// choices outlast scene loads but are not stored.

#include "engine/core/behaviour.hpp"

namespace game {

class QualitySet : public engine::Reflected<QualitySet, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "QualitySet";
    static void reflect(engine::TypeBuilder<QualitySet>& t);

    /// One of the engine's quality levels (docs/GRAPHICS.md), applied at once.
    void SetQualityLevel(int level);
    /// A window of width × height pixels, or full screen.
    void SetResolution(int width, int height, bool fullscreen);
    /// Wait for one vertical blank per frame when set, none otherwise.
    void SetVSync(bool vSync);
};

}  // namespace game
