#pragma once
// GL adapter: textures uploaded with their mip chains, one upload per shared
// texture, and the global mip limit.

#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/texture.hpp"

namespace engine::render::gl {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture for `texture`; a 1×1 white one for null or empty.
    GLuint get(const std::shared_ptr<const Texture>& texture);
    /// Skips the `mipLimit` largest levels of every texture and filters
    /// with up to `anisotropy` samples along a slanted view (now and later).
    void setSampling(int mipLimit, float anisotropy);
    void collectGarbage();
    std::size_t gpuBytes() const { return m_bytes; }

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        int levels = 1;
        std::size_t bytes = 0;
        bool anisotropic = false;  ///< mip-mapped and linear: gains from anisotropic filtering
    };
    void applySampling(const Entry& entry) const;
    void release(Entry& entry);

    std::unordered_map<const Texture*, Entry> m_entries;
    GLuint m_white = 0;
    int m_mipLimit = 0;
    float m_anisotropy = 1.0f;
    float m_maxAnisotropy = 1.0f;  ///< what the driver allows; 1 without the extension
    std::size_t m_bytes = 0;
};

}  // namespace engine::render::gl
