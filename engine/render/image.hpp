#pragma once
// An RGBA8 picture in memory: texture sources, procedural textures and
// captured frames. Rows run top to bottom, four bytes a pixel.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes, sRGB-encoded colour

    static Image filled(int width, int height, glm::u8vec4 colour);

    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 colour);
    /// Mean colour (0..1 per channel) of the rectangle [x0, x1) × [y0, y1),
    /// clamped to the picture.
    glm::vec4 meanColour(int x0, int y0, int x1, int y1) const;
};

/// Writes a PNG. Throws RenderError naming the file when it cannot be written.
void savePng(const Image& image, const std::filesystem::path& path);

/// Reads a PNG, JPEG, TGA or BMP as RGBA8. Throws RenderError naming the file
/// and the decoder's reason when it is missing or broken.
Image loadImage(const std::filesystem::path& path);

}  // namespace engine::render
