#pragma once
// A scene object: a name, a tag, an active flag, children, a transform and
// components. Objects own their children and components; a scene owns its
// root objects.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_label.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Behaviour;
class Engine;
class Scene;

class GameObject final : public Lifetime {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    ObjectLabel name;
    ObjectLabel tag;

    Scene& scene() const { return *m_scene; }
    Engine& engine() const;

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and every parent active. Kept up to date as objects are
    /// switched and moved, so asking costs nothing: the engine asks for every
    /// behaviour in every phase.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Switching an object off sends onDisable to its enabled behaviours and
    /// stops their timed sequences; switching on wakes and enables them.
    void setActive(bool active);

    Transform& transform() { return *m_transform; }
    const Transform& transform() const { return *m_transform; }

    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    /// Moves this object under `parent` (null: to the scene's roots), keeping
    /// its world pose when `keepWorldPose` is set.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    /// "FL/Collider": direct children by name, one path segment at a time.
    GameObject* find(std::string_view path) const;
    /// First direct child with this name.
    GameObject* child(std::string_view childName) const;
    /// Depth-first search of the whole subtree (this object excluded).
    GameObject* findDescendant(std::string_view descendantName) const;
    /// "Root/Child/Grandchild" from the scene root.
    std::string path() const;

    template <typename T>
    T* addComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    Component* addComponent(const TypeInfo& type);

    Component* getComponent(const TypeInfo& type) const;
    template <typename T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(T::staticType()));
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (c->type().isA(T::staticType())) out.push_back(static_cast<T*>(c.get()));
        }
        return out;
    }
    /// This object first, then its subtree depth-first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
    }
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(T::staticType(), includeInactive, [&out](Component* c) { out.push_back(static_cast<T*>(c)); });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    bool destroyed() const { return !alive(); }
    /// Marked for destruction at the end of this frame (or after its delay).
    bool pendingDestroy() const { return m_pendingDestroy; }

private:
    friend class Scene;
    friend class Engine;
    friend class Behaviour;
    friend class SceneBuilder;
    friend class ObjectLabel;
    friend class ObjectIndex;
    friend bool precedesInSceneOrder(Engine& engine, const GameObject& a, const GameObject& b);

    void labelChanged(ObjectLabel::Kind kind, const std::string& previous);
    /// Called as this object is added at the end of its siblings (or the scene's roots).
    void takeLastPlace();
    void attach(std::unique_ptr<Component> component);
    void collectInChildren(const TypeInfo& type, bool includeInactive,
                           const std::function<void(Component*)>& sink) const;
    /// Runs the activation callbacks for a subtree whose effective active state changed.
    void propagateActivation(bool nowActive);
    void setSceneRecursive(Scene& scene);
    /// Recomputes the kept active-in-hierarchy state from the parent's, and
    /// the subtree's when it changed.
    void refreshActiveInHierarchy();

    Scene* m_scene;
    GameObject* m_parent = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    /// Set while a template or scene file is being built: no callbacks yet.
    bool m_building = false;
    bool m_pendingDestroy = false;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    /// Where this object stands in the engine's name and tag lists (object_index.hpp).
    std::array<std::size_t, 2> m_indexSlots{};
    /// Grows with each addition to a list of siblings, which only ever adds
    /// at the end: among siblings, the smaller one comes first.
    uint64_t m_siblingOrdinal = 0;
};

}  // namespace engine
