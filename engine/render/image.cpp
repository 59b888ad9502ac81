/*
 * Builds, reads, averages, saves and loads RGBA8 pictures held as one contiguous byte vector.
 * Pixel access relies on pixels holding exactly width * height * 4 bytes, which filled and
 * loadImage establish and savePng checks before writing. File failures surface as RenderError.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/render_error.hpp"

namespace engine::render {

Image Image::filled(int width, int height, glm::u8vec4 colour) {
    Image image;
    // Negative sizes become 0, giving an empty image instead of a huge allocation.
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = colour.r;
        image.pixels[i + 1] = colour.g;
        image.pixels[i + 2] = colour.b;
        image.pixels[i + 3] = colour.a;
    }
    return image;
}

// No bounds check: the caller keeps x and y inside the picture. At width 10, pixel (3, 2) starts
// at byte (2 * 10 + 3) * 4 = 92.
glm::u8vec4 Image::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Image::set(int x, int y, glm::u8vec4 colour) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = colour.r;
    pixels[i + 1] = colour.g;
    pixels[i + 2] = colour.b;
    pixels[i + 3] = colour.a;
}

// Averages the stored bytes as they are, without converting to linear light. Red values 0 and 255
// give 255 / (255 * 2) = 0.5. A rectangle that is reversed or wholly outside covers no pixels and
// returns zero, which also avoids dividing by a zero count.
glm::vec4 Image::meanColour(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);
    glm::dvec4 sum(0.0);
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += glm::dvec4(at(x, y));
            ++count;
        }
    }
    if (count == 0) return glm::vec4(0.0f);
    return glm::vec4(sum / (255.0 * count));
}

void savePng(const Image& image, const std::filesystem::path& path) {
    // The encoder trusts the dimensions it is given, so a short pixel vector would be read past
    // its end.
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw RenderError("cannot write " + path.string() + ": the image has no pixels");
    }
    const int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                                  image.width * 4);
    if (!ok) throw RenderError("cannot write " + path.string() + " (folder missing or not writable?)");
}

Image loadImage(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw RenderError("cannot open image " + path.string());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) throw RenderError("image " + path.string() + " is empty");
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for four channels whatever the file stores, so the copy below can count on
    // width * height * 4 bytes; channels receives the file's own count and goes unused.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        throw RenderError("image " + path.string() + " cannot be decoded (" + (reason ? reason : "unknown format") +
                          ")");
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The decoder owns its buffer, so it is released once the pixels are copied.
    stbi_image_free(data);
    return image;
}

}  // namespace engine::render
