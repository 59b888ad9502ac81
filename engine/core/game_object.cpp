/*
 * Keeps one object's place in the tree, its components and its effective active state in step with
 * the engine's name and tag index, component roster and sibling counter. Changes to activity run
 * in two passes: refreshActiveInHierarchy() first settles the cached flag over the whole subtree,
 * then propagateActivation() runs the behaviours' callbacks, which therefore see final state.
 * setActive() and setParent() share that order, and m_building holds the callbacks back. Lookups
 * walk the owned lists in stored order, so the earliest match wins.
 */
#include "engine/core/game_object.hpp"

#include <ostream>
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace engine {

// The transform becomes the first component without going through attach(), so its back pointer is
// set by hand before the roster hears of it.
GameObject::GameObject(std::string objectName, Scene& scene)
    : name(*this, ObjectLabel::Kind::Name, std::move(objectName)), tag(*this, ObjectLabel::Kind::Tag), m_scene(&scene) {
    scene.engine().m_index.added(*this);
    auto transform = std::make_unique<Transform>();
    m_transform = transform.get();
    transform->m_gameObject = this;
    m_components.push_back(std::move(transform));
    scene.engine().m_roster.added(*m_transform);
}

// The body runs before the members are destroyed, so the components can still be taken off the
// roster and the labels are intact for the index. The scene and engine must outlive the object.
GameObject::~GameObject() {
    endLifetime();
    for (auto& c : m_components) {
        c->endLifetime();
        if (c->m_rostered) engine().m_roster.removed(*c);
    }
    engine().m_index.removed(*this);
}

Engine& GameObject::engine() const { return m_scene->engine(); }

void GameObject::labelChanged(ObjectLabel::Kind kind, const std::string& previous) {
    engine().m_index.relabelled(*this, kind, previous);
}

// One engine-wide counter serves every list, so ordinals have gaps among siblings, and only their
// order matters.
void GameObject::takeLastPlace() { m_siblingOrdinal = engine().m_siblingOrdinals++; }

// An unchanged value returns early and leaves the index alone. Otherwise the index is told after
// the swap: the label already holds the new text and the old one is passed along.
ObjectLabel& ObjectLabel::operator=(std::string value) {
    if (value == m_value) return *this;
    const std::string previous = std::exchange(m_value, std::move(value));
    m_owner.labelChanged(m_kind, previous);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const ObjectLabel& label) { return out << label.str(); }

Transform& Component::transform() const { return m_gameObject->transform(); }
Engine& Component::engine() const { return m_gameObject->engine(); }

// A child's state depends only on its own flag and its parent's state, so an unchanged result here
// means the subtree is unchanged too, and the walk stops.
void GameObject::refreshActiveInHierarchy() {
    const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (const auto& child : m_children) child->refreshActiveInHierarchy();
}

// Switching on an object under an inactive parent only records the flag: the effective state stays
// false and no callback runs.
void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    refreshActiveInHierarchy();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !m_building) propagateActivation(nowActive);
}

// Both loops go by index because a callback may add components or children, which would invalidate
// iterators.
void GameObject::propagateActivation(bool nowActive) {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(m_components[i].get())) {
            if (nowActive) {
                engine().enterActive(*behaviour);
            } else {
                engine().leaveActive(*behaviour);
            }
            // The callback may have switched this object again.
            if (activeInHierarchy() != nowActive) return;
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        GameObject& child = *m_children[i];
        // A child that is itself switched off was inactive before and stays so, hence it gets no
        // callback.
        if (child.m_activeSelf) child.propagateActivation(nowActive);
    }
}

void GameObject::setSceneRecursive(Scene& scene) {
    m_scene = &scene;
    for (auto& child : m_children) child->setSceneRecursive(scene);
}

// The pose and the old active state are read before anything is relinked, since both depend on the
// current parent.
void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == m_parent) return;
    for (const GameObject* p = newParent; p; p = p->m_parent) {
        if (p == this) return;  // would make a cycle
    }
    const Vec3 worldPosition = m_transform->position();
    const Quat worldRotation = m_transform->rotation();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<GameObject> self;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else {
        self = m_scene->detach(*this);
    }
    // Nothing has been changed yet if the owner's list did not hold this object, so the move can
    // simply be dropped.
    if (!self) return;

    m_parent = newParent;
    if (newParent) {
        setSceneRecursive(*newParent->m_scene);
        takeLastPlace();
        newParent->m_children.push_back(std::move(self));
    } else {
        m_scene->adopt(std::move(self));
    }
    // Needs the new m_parent, whose cached flag it reads. The world pose is then marked stale
    // before the saved values are written back against the new parent.
    refreshActiveInHierarchy();
    m_transform->markWorldStale();
    if (keepWorldPose) {
        m_transform->setPosition(worldPosition);
        m_transform->setRotation(worldRotation);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !m_building) propagateActivation(nowActive);
}

// Objects awaiting destruction are passed over, so a replacement of the same name is found at
// once.
GameObject* GameObject::child(std::string_view childName) const {
    for (const auto& c : m_children) {
        if (c->name == childName && !c->m_pendingDestroy) return c.get();
    }
    return nullptr;
}

// For "FL/Collider" the first turn looks up "FL" and leaves "Collider"; the second looks that up
// and leaves nothing. Only the first live child of each name is followed, with no return to a
// later namesake. A trailing slash is ignored.
GameObject* GameObject::find(std::string_view path) const {
    if (path.empty() || path == ".") return const_cast<GameObject*>(this);
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        current = current->child(head);
        if (!current) return nullptr;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// A match deep under the first child comes before a second direct child of the same name.
GameObject* GameObject::findDescendant(std::string_view descendantName) const {
    for (const auto& c : m_children) {
        if (c->name == descendantName && !c->m_pendingDestroy) return c.get();
        if (GameObject* found = c->findDescendant(descendantName)) return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    if (!m_parent) return name;
    return m_parent->path() + "/" + name;
}

// The component is listed and rostered before enterActive(), so its callbacks can already find it
// through this object.
void GameObject::attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    engine().m_roster.added(*raw);
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw); behaviour && !m_building && activeInHierarchy()) {
        engine().enterActive(*behaviour);
    }
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    std::unique_ptr<Component> component = type.create();
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

// A derived type also answers for its base, and among several matches the one added first is
// returned.
Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : m_components) {
        if (c->alive() && c->type().isA(type)) return c.get();
    }
    return nullptr;
}

Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (const auto& child : m_children) {
        if (Component* c = child->getComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

// An inactive object cuts off its whole subtree unless asked for. The sink must not add components
// or children to the objects being walked, as that would invalidate the loops.
void GameObject::collectInChildren(const TypeInfo& type, bool includeInactive,
                                   const std::function<void(Component*)>& sink) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : m_components) {
        if (c->alive() && c->type().isA(type)) sink(c.get());
    }
    for (const auto& child : m_children) child->collectInChildren(type, includeInactive, sink);
}

}  // namespace engine
