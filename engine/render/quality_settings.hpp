#pragma once
// Quality settings: what the player trades between looks and frame rate.
// The renderer reads all but vsync, which the frame loop hands to the window.

#include <string>
#include <vector>

namespace engine::render {

struct QualitySettings {
    std::string name = "High";
    int level = 2;                 ///< index into qualityLevels()
    float resolutionScale = 1.0f;  ///< 0.25..1: 3D scene drawn at this fraction of the window's pixels
    bool vsync = true;
    bool shadows = true;           ///< false forces every light to cast none
    bool softShadows = true;       ///< false turns soft shadows into hard ones
    int shadowMapSize = 2048;      ///< texels per side
    int msaaSamples = 4;           ///< 1 turns multi-sampling off; clamped to what the driver allows
    /// Largest mip levels skipped on every texture: 0 full size, 1 half, 2 quarter.
    int textureMipLimit = 0;
    /// Texture samples along slanted views (1 off, up to 16): keeps roads
    /// crisp into the distance. Software rasterisers get 1 whatever is asked:
    /// there it costs far more than it shows.
    int anisotropy = 4;
};

/// Low, Medium, High, Ultra, from cheapest to best.
const std::vector<QualitySettings>& qualityLevels();
/// The level with this index, clamped to the list.
QualitySettings qualityLevel(int level);

}  // namespace engine::render
