#pragma once
// Builds objects from their description in a scene or template file:
//
//   { "name": "Spawn", "tag": "", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Spawn", "enabled": true,
//                       "fields": { "Snow": 0.2, "Cars": [ {"template": "cars/Kestrel"} ] } } ],
//     "children": [ ... ] }
//
// An object may instead be a copy of a template: { "template": "cars/Kestrel",
// "name": ..., "position": ..., "overrides": [ { "path": "FL", "type":
// "WheelCollider", "fields": {...} } ] }. Field values that name objects
// ({"ref": "Canvas/Next"}) are set after every object of the file exists.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/value.hpp"

namespace engine {

class Component;
class Engine;
class GameObject;
class ResolveContext;
class Scene;
struct FieldInfo;

/// "<file> at <JSON pointer>: <reason>".
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(const std::string& file, const std::string& pointer, const std::string& reason);
};

class SceneBuilder {
public:
    explicit SceneBuilder(Engine& engine) : m_engine(engine) {}

    /// Builds every object of a scene file into `scene`; no callbacks run yet.
    std::vector<GameObject*> buildScene(const nlohmann::json& sceneSpec, Scene& scene, const std::string& file);
    /// Builds one object (a template) under `parent` or as a root of `scene`.
    GameObject& buildTemplate(const nlohmann::json& description, Scene& scene, GameObject* parent, const std::string& file);

private:
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        Value value;
        std::shared_ptr<ResolveContext> context;
        std::string pointer;
    };

    GameObject& buildObject(const nlohmann::json& description, Scene& scene, GameObject* parent, const std::string& file,
                            const std::string& pointer, std::shared_ptr<ResolveContext> context, int depth);
    void addComponents(GameObject& object, const nlohmann::json& list, const std::string& file,
                       const std::string& pointer, const std::shared_ptr<ResolveContext>& context);
    void queueFields(Component& component, const nlohmann::json& fields, const std::string& file,
                     const std::string& pointer, const std::shared_ptr<ResolveContext>& context);
    void applyPendingFields();

    Engine& m_engine;
    std::vector<PendingField> m_pending;
    /// Objects being built inside one another right now.
    int m_nesting = 0;
};

}  // namespace engine
