#include "engine/render/texture.hpp"

namespace engine::render {

std::size_t Texture::gpuBytes() const {
    const std::size_t base = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // A full mip chain adds a third of the base level.
    return mipmaps ? base + base / 3 : base;
}

std::shared_ptr<const Texture> makeTexture(Image image, TextureWrap wrap) {
    auto texture = std::make_shared<Texture>();
    texture->image = std::move(image);
    texture->wrap = wrap;
    return texture;
}

}  // namespace engine::render
