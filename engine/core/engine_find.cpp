// The engine's finds by tag, name and type. Each looks only at the objects
// that could be the answer, from the name and tag index or the component
// roster, and chooses among them in scene order: the same answers, in the
// same order, as a walk of the active scene and then the kept objects.

#include <algorithm>
#include <cstddef>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_order.hpp"

namespace engine {
namespace {

/// An object of the engine's two scenes that a find may return.
bool findable(Engine& engine, const GameObject& o) {
    if (!o.activeInHierarchy() || o.pendingDestroy()) return false;
    return &o.scene() == &engine.activeScene() || &o.scene() == &engine.persistentScene();
}

/// The findable candidate that comes first in scene order.
GameObject* firstFindable(Engine& engine, const std::vector<GameObject*>& candidates) {
    GameObject* first = nullptr;
    for (GameObject* o : candidates) {
        if (findable(engine, *o) && (!first || precedesInSceneOrder(engine, *o, *first))) first = o;
    }
    return first;
}

}  // namespace

GameObject* Engine::findWithTag(std::string_view tag) { return firstFindable(*this, m_index.tagged(tag)); }

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : m_index.tagged(tag)) {
        if (findable(*this, *o)) out.push_back(o);
    }
    std::sort(out.begin(), out.end(),
              [this](const GameObject* a, const GameObject* b) { return precedesInSceneOrder(*this, *a, *b); });
    return out;
}

GameObject* Engine::find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = m_activeScene->find(nameOrPath);
        if (!o) o = m_persistent->find(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return firstFindable(*this, m_index.named(nameOrPath));
}

Component* Engine::findObjectOfType(const TypeInfo& type) {
    Component* found = nullptr;
    for (Component* c : componentsOfType(type)) {
        GameObject& o = c->gameObject();
        // Scene order first, the cheaper test. An object answers with its
        // first live component of the type, and not at all when that one is
        // a switched-off behaviour.
        if (!findable(*this, o) || (found && !precedesInSceneOrder(*this, o, found->gameObject()))) continue;
        if (o.getComponent(type) != c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
        found = c;
    }
    return found;
}

}  // namespace engine
