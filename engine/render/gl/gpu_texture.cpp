/*
 * Uploads shared textures on first use and keeps them until their owners are gone.
 * TextureCache::get validates the image, looks it up by address, and otherwise creates the GL
 * texture with its filters and mip chain. The mip limit and anisotropy are stored in the cache, so
 * setSampling reaches existing textures at once and get applies the same values to later ones.
 * m_bytes is raised on upload and lowered in release, which leaves removing the map entry to its
 * caller. Several of the methods change the GL_TEXTURE_2D binding of the active unit.
 */
#include "engine/render/gl/gpu_texture.hpp"

#include <algorithm>
#include <bit>

namespace engine::render::gl {
namespace {

// Counts the halvings of the longer side down to 1: 256×64 gives 9 levels, 1×1 gives 1.
int mipLevels(int width, int height) {
    return std::bit_width(static_cast<unsigned>(std::max(width, height)));
}

}  // namespace

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m_maxAnisotropy);
    }
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : m_entries) release(entry);
    glDeleteTextures(1, &m_white);
}

GLuint TextureCache::get(const std::shared_ptr<const Texture>& texture) {
    // A pixel array that is not exactly width × height × 4 bytes also gets the white texture,
    // since GL would otherwise read past its end. White leaves a colour multiplied by it
    // unchanged.
    if (!texture || texture->image.empty() ||
        texture->image.pixels.size() != static_cast<std::size_t>(texture->image.width) * texture->image.height * 4) {
        return m_white;
    }
    auto found = m_entries.find(texture.get());
    if (found != m_entries.end()) {
        if (found->second.owner.lock() == texture) return found->second.id;
        // A different texture now lives at this address; the old upload is released first so that
        // its bytes leave the total.
        release(found->second);
        m_entries.erase(found);
    }
    const Image& image = texture->image;
    Entry entry;
    entry.owner = texture;
    entry.levels = texture->mipmaps ? mipLevels(image.width, image.height) : 1;
    entry.bytes = texture->gpuBytes();
    glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Our images run top to bottom; GL's rows run bottom to top, so v = 0 is
    // the image's first row. Meshes put v = 1 at the top of a face, hence the
    // flip here.
    std::vector<std::uint8_t> flipped(image.pixels.size());
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Output row 0 takes the last image row: with a height of 4, row 3.
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    }
    // The sRGB format makes GL decode colour to linear when sampling; alpha is stored as it is.
    glTexImage2D(GL_TEXTURE_2D, 0, texture->srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.data());
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool linear = texture->filter == TextureFilter::Linear;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    if (texture->mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    }
    // Ends the chain at the last level that exists; without mipmaps that is level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, entry.levels - 1);
    entry.anisotropic = texture->mipmaps && linear;
    // Relies on levels and anisotropic being filled in above.
    applySampling(entry);
    m_bytes += entry.bytes;
    const GLuint id = entry.id;
    m_entries[texture.get()] = std::move(entry);
    return id;
}

void TextureCache::setSampling(int mipLimit, float anisotropy) {
    m_mipLimit = std::max(mipLimit, 0);
    // Without the extension the upper bound is 1, so any request becomes 1.
    m_anisotropy = std::clamp(anisotropy, 1.0f, m_maxAnisotropy);
    for (const auto& [key, entry] : m_entries) applySampling(entry);
}

void TextureCache::applySampling(const Entry& entry) const {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Clamped so that at least the smallest level remains: a limit of 2 makes a 256-wide mipmapped
    // texture start at 64, while a single-level one stays at 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(m_mipLimit, entry.levels - 1));
    // A maximum above 1 also proves the extension is there, without which this parameter is an
    // error.
    if (entry.anisotropic && m_maxAnisotropy > 1.0f) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, m_anisotropy);
    }
}

void TextureCache::collectGarbage() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::release(Entry& entry) {
    glDeleteTextures(1, &entry.id);
    m_bytes -= entry.bytes;
    entry.id = 0;
}

}  // namespace engine::render::gl
