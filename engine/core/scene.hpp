#pragma once
// A scene: the root objects of one loaded scene file (or of the objects kept
// across loads). Objects are found by tag, name, path and behaviour type.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return m_name; }
    /// Position in the build's scene list; -1 for scenes outside it.
    int buildIndex() const { return m_buildIndex; }
    Engine& engine() const { return m_engine; }

    /// A new empty object (no callbacks run: it has no behaviours yet).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

    /// "Canvas/Tuning/Next": a root by name, then children by name.
    GameObject* find(std::string_view path) const;
    /// Visits every object depth-first, inactive ones too.
    void forEach(const std::function<void(GameObject&)>& visit) const;

private:
    friend class GameObject;
    friend class Engine;

    std::unique_ptr<GameObject> detach(GameObject& root);
    void adopt(std::unique_ptr<GameObject> root);

    Engine& m_engine;
    std::string m_name;
    int m_buildIndex;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
