#pragma once
// A colour texture: an RGBA8 image plus how it is sampled. Textures are
// shared as std::shared_ptr<const Texture>; the renderer uploads each once
// and frees the upload when the last owner lets go.

#include <cstdint>
#include <memory>

#include "engine/render/image.hpp"

namespace engine::render {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear };

struct Texture {
    Image image;
    /// Full mip chain generated on upload; the quality settings' mip limit
    /// then skips the largest levels.
    bool mipmaps = true;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    /// True for colour (sRGB-encoded, decoded to linear when sampled); false
    /// for data such as masks.
    bool srgb = true;

    /// Bytes the texture takes on the GPU, mip chain included.
    std::size_t gpuBytes() const;
};

std::shared_ptr<const Texture> makeTexture(Image image, TextureWrap wrap = TextureWrap::Repeat);

}  // namespace engine::render
