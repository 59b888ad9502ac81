#pragma once
// The live components of the types that the engine's systems serve, kept as
// components are added and destroyed, so that a system visits its own
// components each frame instead of walking every object of every scene.
// One list per asked-for type holds the components of that type and of its
// subtypes, in the order they were added. Systems still check each one's
// object for activity (kept, see GameObject::activeInHierarchy) and its own
// enabled flag; where the choice among several depends on scene order (the
// main camera, the sun, canvases of one sort order), they sort their few
// candidates with precedesInSceneOrder.

#include <memory>
#include <vector>

namespace engine {

class Component;
class Engine;
class Scene;
struct TypeInfo;

class ComponentRoster {
public:
    ComponentRoster() = default;
    ComponentRoster(const ComponentRoster&) = delete;
    ComponentRoster& operator=(const ComponentRoster&) = delete;
    ~ComponentRoster();

    /// The list for `type`; the first request fills it from the scenes'
    /// current components, in scene order.
    const std::vector<Component*>& of(const TypeInfo& type, Engine& engine);

    /// A component joined an object.
    void added(Component& component);
    /// A component is being destroyed.
    void removed(Component& component);
    /// Every component of `scene` leaves at once: the scene is about to go.
    void dropScene(const Scene& scene);
    /// Every list is emptied (the engine is shutting down).
    void clear();

private:
    struct List {
        const TypeInfo* type;
        std::vector<Component*> members;
    };
    std::vector<std::unique_ptr<List>> m_lists;
};

}  // namespace engine
