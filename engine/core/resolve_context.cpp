/*
 * Turns decoded values into live pointers for the fields of scenes and templates. The decode
 * functions pass null through, hand references to a ResolveContext and otherwise return what the
 * value already holds. Failures take two routes: a target that cannot be found is logged and
 * yields null, so that loading goes on, while a reference without a context, or an object
 * reference where an asset belongs, throws ValueError.
 */
#include "engine/core/resolve_context.hpp"

#include <fmt/format.h>

#include "engine/core/asset.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {

GameObject* ResolveContext::resolveObject(const Reference& reference) const {
    if (reference.kind != Reference::Kind::Object) {
        warn("expected an object reference {\"ref\": ...}");
        return nullptr;
    }
    GameObject* found = nullptr;
    // The template root wins when both are set, so "Body/Wheel" in a template is looked up under
    // that instance and not among the scene's roots. With neither set, the result is null.
    if (m_root) {
        found = m_root->find(reference.path);
    } else if (m_scene) {
        found = m_scene->find(reference.path);
    }
    if (!found) warn(fmt::format("no object at \"{}\"; the field is left empty", reference.path));
    return found;
}

std::shared_ptr<Asset> ResolveContext::resolveAsset(const Reference& reference, std::string_view kind) const {
    try {
        return m_assets.load(kind, reference.path);
    } catch (const AssetError& e) {
        // AssetError alone becomes a warning; other exceptions pass on to the caller.
        warn(fmt::format("{}; the field is left empty", e.what()));
        return nullptr;
    }
}

void ResolveContext::warn(std::string_view message) const {
    log::warning("{} at {}: {}", m_file, m_place.empty() ? "/" : m_place, message);
}

GameObject* decodeObjectReference(const Value& v, const ResolveContext* context) {
    if (v.isNull()) return nullptr;
    if (v.isReference()) {
        if (!context) throw ValueError("an object reference needs a scene to resolve against");
        return context->resolveObject(v.asReference());
    }
    return v.asObject();
}

Component* componentOf(GameObject* object, const TypeInfo& type) {
    return object ? object->getComponent(type) : nullptr;
}

std::shared_ptr<Asset> decodeAssetReference(const Value& v, const ResolveContext* context, std::string_view kind) {
    if (v.isNull()) return nullptr;
    if (v.isReference()) {
        const Reference& reference = v.asReference();
        if (reference.kind == Reference::Kind::Object) throw ValueError("expected an asset or template, got an object reference");
        if (!context) throw ValueError("an asset reference needs the asset library to resolve");
        return context->resolveAsset(reference, kind);
    }
    return v.asAsset();
}

}  // namespace engine
