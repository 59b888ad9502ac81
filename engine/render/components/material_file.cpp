/*
 * Builds a Material from a JSON object, refusing anything it does not recognise. parseMaterial
 * walks the members and matches each name to a property; a MaterialReader method checks the value
 * and converts it, or throws through fail() with the file and the member's position. The first
 * error ends the parse, so a caller never receives a half-filled material. readMaterialFile only
 * adds loading the JSON from disk.
 */
#include "engine/render/components/material_file.hpp"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/asset.hpp"

namespace engine::render {
namespace {

using nlohmann::json;

// RFC 6901: "~" and "/" inside a member name.
std::string escapePointer(std::string_view key) {
    // Works one character at a time, so the "~" of an escape is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string out;
    for (const char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Holds references to the file name and the lookup, so both must outlive it; parseMaterial keeps
// it as a local for one call.
class MaterialReader {
public:
    MaterialReader(const std::string& file, const TextureLookup& textures) : m_file(file), m_textures(textures) {}

    /// `index` names an element of an array member.
    [[noreturn]] void fail(std::string_view key, std::string_view reason, int index = -1) const {
        // For file "red.json", key "_Color" and index 2 the message starts "red.json at
        // /_Color/2:"; the default of -1 leaves the index out.
        std::string pointer = "/" + escapePointer(key);
        if (index >= 0) pointer += "/" + std::to_string(index);
        throw AssetError(fmt::format("{} at {}: {}", m_file, pointer, reason));
    }

    float number(std::string_view key, const json& value, float low, float high) const {
        if (!value.is_number()) fail(key, "expected a number");
        const float v = value.get<float>();
        // Both bounds are allowed values. NaN compares false with either of them, so only the
        // isfinite test would stop it.
        if (!std::isfinite(v) || v < low || v > high) fail(key, fmt::format("expected a number in {}..{}", low, high));
        return v;
    }

    /// 3 or 4 finite numbers ≥ 0; alpha (when given) at most 1.
    glm::vec4 colour(std::string_view key, const json& value) const {
        if (!value.is_array() || (value.size() != 3 && value.size() != 4)) fail(key, "expected a colour of 3 or 4 numbers");
        // Starting from ones gives a colour of three numbers an alpha of 1, fully opaque.
        glm::vec4 c(1.0f);
        for (int i = 0; i < static_cast<int>(value.size()); ++i) {
            const json& component = value[static_cast<std::size_t>(i)];
            if (!component.is_number()) fail(key, "expected a number", i);
            c[i] = component.get<float>();
            // A JSON number such as 1e39 is too large for float and turns into infinity, which a
            // test for negative values alone would let through.
            if (!std::isfinite(c[i]) || c[i] < 0.0f) fail(key, "expected a finite number of at least 0", i);
        }
        // Only alpha has an upper limit, so emission may go above 1. With three numbers alpha is
        // still 1 and passes.
        if (c.a > 1.0f) fail(key, "alpha is at most 1", 3);
        return c;
    }

    glm::vec2 pair(std::string_view key, const json& value) const {
        // The size is tested before the elements are read, so value[0] and value[1] exist by then.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            fail(key, "expected an array of 2 numbers");
        }
        const glm::vec2 v(value[0].get<float>(), value[1].get<float>());
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) fail(key, "expected finite numbers");
        return v;
    }

    std::shared_ptr<const Texture> texture(std::string_view key, const json& value) const {
        if (!value.is_string()) fail(key, "expected a texture asset path");
        // The lookup's own message becomes the reason, with this file and member put in front;
        // other exception types pass through untouched.
        try {
            return m_textures(value.get<std::string>());
        } catch (const AssetError& e) {
            fail(key, e.what());
        }
    }

    BlendMode blend(std::string_view key, const json& value) const {
        // A value that is not a string compares unequal to all four names and ends at the same
        // error as a misspelt one.
        if (value == "Opaque") return BlendMode::Opaque;
        if (value == "Transparent") return BlendMode::Transparent;
        if (value == "Additive") return BlendMode::Additive;
        if (value == "Multiply") return BlendMode::Multiply;
        fail(key, "expected \"Opaque\", \"Transparent\", \"Additive\" or \"Multiply\"");
    }

private:
    const std::string& m_file;
    const TextureLookup& m_textures;
};

}  // namespace

std::shared_ptr<Material> parseMaterial(const json& description, const std::string& file,
                                        const TextureLookup& textures) {
    const MaterialReader read(file, textures);
    // Checked before the loop because it.key() is valid only for iterators over an object.
    if (!description.is_object()) throw AssetError(fmt::format("{} at /: a material must be a JSON object", file));
    auto material = std::make_shared<Material>();
    for (auto it = description.begin(); it != description.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        if (key == "_Color") {
            material->color = read.colour(key, value);
        } else if (key == "_MainTex") {
            material->mainTexture = read.texture(key, value);
        } else if (key == "tiling") {
            material->mainTextureScale = read.pair(key, value);
        } else if (key == "offset") {
            material->mainTextureOffset = read.pair(key, value);
        } else if (key == "_Metallic") {
            material->metallic = read.number(key, value, 0.0f, 1.0f);
        } else if (key == "_Glossiness") {
            material->smoothness = read.number(key, value, 0.0f, 1.0f);
        } else if (key == "_GlossColor") {
            // The alpha is dropped but still checked, so [1, 1, 1, 2] is an error here too.
            material->glossColor = glm::vec3(read.colour(key, value));
        } else if (key == "_EmissionColor") {
            material->emissionColor = glm::vec3(read.colour(key, value));
        } else if (key == "_EmissionMap") {
            material->emissionMap = read.texture(key, value);
        } else if (key == "_TintColor") {
            material->tintColor = read.colour(key, value);
        } else if (key == "blend") {
            material->blend = read.blend(key, value);
        } else if (key == "unlit") {
            if (!value.is_boolean()) read.fail(key, "expected true or false");
            // Stored the other way round: "unlit": true sets lit to false.
            material->lit = !value.get<bool>();
        } else {
            // Refusing unknown names makes a typing mistake show up as an error instead of
            // silently leaving the default in place.
            read.fail(key, "unknown material property \"" + key + "\"");
        }
    }
    return material;
}

std::shared_ptr<Material> readMaterialFile(const std::filesystem::path& file, const TextureLookup& textures) {
    return parseMaterial(readJsonFile(file), file.string(), textures);
}

}  // namespace engine::render
