#pragma once
// Turns the references written in a scene or template file into objects,
// templates and assets. An unresolved reference is logged with the file and
// the place, and the field is left empty.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset;
class AssetLibrary;
class GameObject;
class Scene;
class TypeRegistry;
struct Reference;

class ResolveContext {
public:
    ResolveContext(AssetLibrary& assets, const TypeRegistry& types, std::string file)
        : m_assets(assets), m_types(types), m_file(std::move(file)) {}

    /// Paths in template files are relative to the template's root object;
    /// paths in scene files start at a scene root.
    void setRoot(GameObject* root) { m_root = root; }
    void setScene(Scene* scene) { m_scene = scene; }
    /// The JSON pointer of the value being resolved, for messages.
    void setPlace(std::string pointer) { m_place = std::move(pointer); }

    GameObject* resolveObject(const Reference& reference) const;
    std::shared_ptr<Asset> resolveAsset(const Reference& reference, std::string_view kind) const;
    const TypeRegistry& types() const { return m_types; }

    /// Logs "<file> at <pointer>: <message>" as a warning.
    void warn(std::string_view message) const;
    const std::string& file() const { return m_file; }
    const std::string& place() const { return m_place; }

private:
    AssetLibrary& m_assets;
    const TypeRegistry& m_types;
    std::string m_file;
    std::string m_place;
    GameObject* m_root = nullptr;
    Scene* m_scene = nullptr;
};

}  // namespace engine
