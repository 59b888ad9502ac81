/*
 * Keeps a flat list that pairs view ids with references to local objects, and searches it
 * linearly. Adding under an id replaces the earlier entry, so an id occurs at most once. Entries
 * of dead objects may linger until a later addition sweeps them out.
 */
#include "engine/net/client_views.hpp"

#include <algorithm>

namespace engine::net {

void ClientViews::add(ViewId id, GameObject& object) {
    // Objects of an old scene are gone; their entries go with the next addition.
    std::erase_if(m_views, [id](const Entry& e) { return !e.object || e.id == id; });
    m_views.push_back(Entry{id, Ref<GameObject>(&object)});
}

GameObject* ClientViews::find(ViewId id) const {
    for (const Entry& e : m_views) {
        if (e.id == id) return e.object.get();
    }
    return nullptr;
}

std::optional<ViewId> ClientViews::viewOf(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const Entry& e : m_views) {
            if (e.object.get() == o) return e.id;
        }
    }
    return std::nullopt;
}

std::vector<GameObject*> ClientViews::takeOwnedBy(std::uint32_t owner) {
    std::vector<GameObject*> objects;
    for (const Entry& e : m_views) {
        if (e.id.owner == owner && e.object) objects.push_back(e.object.get());
    }
    // Runs after the objects are collected, and also drops the owner's entries whose objects have
    // died.
    std::erase_if(m_views, [owner](const Entry& e) { return e.id.owner == owner; });
    return objects;
}

void ClientViews::remove(ViewId id) {
    std::erase_if(m_views, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine::net
