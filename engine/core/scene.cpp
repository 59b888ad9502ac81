/*
 * Makes, finds, walks and hands over the objects of a scene. A new object goes either into its
 * parent's child list or into m_roots, and that list owns it; callers get plain references and
 * pointers. detach and adopt move a root with its whole subtree out of one scene's list and into
 * another's.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& raw = *object;
    raw.takeLastPlace();
    if (parent) {
        raw.m_parent = parent;
        // The parent may belong to another scene than this one; the child follows its parent.
        raw.m_scene = parent->m_scene;
        raw.refreshActiveInHierarchy();
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    return raw;
}

GameObject* Scene::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->name == head && !root->m_pendingDestroy) {
            if (slash == std::string_view::npos) return root.get();
            // Root names may repeat: when the rest of the path fails under one match, the next
            // root of that name is tried.
            if (GameObject* found = root->find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

namespace {
void visitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    // Index loop: a visitor may add children.
    for (std::size_t i = 0; i < object.children().size(); ++i) visitTree(*object.children()[i], visit);
}
}  // namespace

void Scene::forEach(const std::function<void(GameObject&)>& visit) const {
    for (std::size_t i = 0; i < m_roots.size(); ++i) visitTree(*m_roots[i], visit);
}

std::unique_ptr<GameObject> Scene::detach(GameObject& root) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == m_roots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    // The moved-from slot is already null, so erasing it destroys no object.
    m_roots.erase(it);
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> root) {
    root->takeLastPlace();
    m_roots.push_back(std::move(root));
}

}  // namespace engine
