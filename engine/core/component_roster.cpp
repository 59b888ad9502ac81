/*
 * Keeps one list of components per requested type, so that systems can walk them without searching
 * the scenes. The first request for a type scans the active and persistent scenes; from then on
 * added, removed and dropScene keep that list current, until clear discards them all.
 */
#include "engine/core/component_roster.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

ComponentRoster::~ComponentRoster() { clear(); }

const std::vector<Component*>& ComponentRoster::of(const TypeInfo& type, Engine& engine) {
    for (const auto& list : m_lists) {
        // Lists match on the exact type asked for, while members match through isA, so a component
        // can sit in both a base type's list and a derived type's.
        if (list->type == &type) return list->members;
    }
    auto list = std::make_unique<List>(List{&type, {}});
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        scene->forEach([&](GameObject& object) {
            for (const auto& component : object.components()) {
                if (!component->alive() || !component->type().isA(type)) continue;
                list->members.push_back(component.get());
                component->m_rostered = true;
            }
        });
    }
    m_lists.push_back(std::move(list));
    // Each list is its own heap allocation, so this reference survives m_lists growing, but not
    // clear().
    return m_lists.back()->members;
}

void ComponentRoster::added(Component& component) {
    const TypeInfo& type = component.type();
    for (const auto& list : m_lists) {
        if (!type.isA(*list->type)) continue;
        list->members.push_back(&component);
        component.m_rostered = true;
    }
}

void ComponentRoster::removed(Component& component) {
    // Skips the search for components that were never listed.
    if (!component.m_rostered) return;
    component.m_rostered = false;
    for (const auto& list : m_lists) {
        auto it = std::find(list->members.begin(), list->members.end(), &component);
        if (it != list->members.end()) list->members.erase(it);
    }
}

void ComponentRoster::dropScene(const Scene& scene) {
    for (const auto& list : m_lists) {
        std::erase_if(list->members, [&scene](Component* c) {
            // Reads the component's object, so the scene's objects must still exist when this
            // runs.
            if (&c->gameObject().scene() != &scene) return false;
            c->m_rostered = false;
            return true;
        });
    }
}

void ComponentRoster::clear() {
    for (const auto& list : m_lists) {
        for (Component* c : list->members) c->m_rostered = false;
    }
    m_lists.clear();
}

}  // namespace engine
