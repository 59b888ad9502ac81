/*
 * Copies an object tree in two passes that share one CopyMap. The first builds the objects and
 * components and records which copy stands for which original; the second copies field values and
 * redirects references through that map. The passes can't be merged, because a field may refer to
 * an object or component that is built later in the walk.
 */
#include "engine/core/object_copy.hpp"

#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_info.hpp"

namespace engine {
namespace {

// The two maps translate references; pairs lists the components whose fields still need copying. A
// transform is in the map but not in pairs, as its local values are set directly.
struct CopyMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    std::vector<std::pair<const Component*, Component*>> pairs;  // original, copy: in building order
};

/// Builds the copy's objects and components (no fields yet) under `parent`.
GameObject& buildShape(const GameObject& original, Scene& scene, GameObject* parent, CopyMap& map, bool root) {
    GameObject& copy = scene.createObject(root ? original.name + "(Clone)" : original.name, parent);
    // Inactive while it is built: no component wakes before its fields are set.
    copy.setActive(false);
    copy.tag = original.tag;
    map.objects[&original] = &copy;
    const Transform& from = original.transform();
    copy.transform().setLocalPosition(from.localPosition());
    copy.transform().setLocalRotation(from.localRotation());
    copy.transform().setLocalScale(from.localScale());
    map.components[&from] = &copy.transform();
    for (const auto& c : original.components()) {
        // The new object already has its transform, mapped above, so adding another is avoided.
        if (!c->alive() || c.get() == &from) continue;
        Component* made = copy.addComponent(c->type());
        map.components[c.get()] = made;
        map.pairs.emplace_back(c.get(), made);
    }
    for (const auto& child : original.children()) {
        if (child->destroyed()) continue;
        GameObject& childCopy = buildShape(*child, scene, &copy, map, false);
        // The child's own flag can be set before its fields are, because the root above it is
        // still inactive.
        childCopy.setActive(child->activeSelf());
    }
    return copy;
}

// Swaps pointers found in the map and returns other values unchanged, null included. Arrays and
// maps are rebuilt element by element, so a list of one inner and one outside object becomes the
// inner one's copy and the same outside object.
Value remapped(const Value& value, const CopyMap& map) {
    const auto& storage = value.storage();
    if (const auto* object = std::get_if<GameObject*>(&storage)) {
        auto it = map.objects.find(*object);
        return it == map.objects.end() ? value : Value(it->second);
    }
    if (const auto* component = std::get_if<Component*>(&storage)) {
        auto it = map.components.find(*component);
        return it == map.components.end() ? value : Value(it->second);
    }
    if (const auto* array = std::get_if<ValueArray>(&storage)) {
        ValueArray out;
        out.reserve(array->size());
        for (const Value& v : *array) out.push_back(remapped(v, map));
        return Value(std::move(out));
    }
    if (const auto* members = std::get_if<ValueMap>(&storage)) {
        ValueMap out;
        for (const auto& [key, v] : *members) out.emplace(key, remapped(v, map));
        return Value(std::move(out));
    }
    return value;
}

void copyFields(const Component& from, Component& to, const CopyMap& map) {
    // Climbs the base chain so that inherited fields are copied too.
    for (const TypeInfo* type = &from.type(); type; type = type->base) {
        for (const FieldInfo& field : type->fields) {
            try {
                // The try covers a single field, so one that refuses the write doesn't stop the
                // rest.
                field.set(to, remapped(field.get(from), map), nullptr);
            } catch (const ReflectionError&) {
                // A read-only property: the copy computes its own.
            }
        }
    }
    // The cast of the copy is sound because it was created from the original's own type.
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&from)) {
        static_cast<Behaviour&>(to).setEnabled(behaviour->enabled());
    }
}

}  // namespace

GameObject& copyObject(const GameObject& original, GameObject* parent, const Vec3& localPosition,
                       const Quat& localRotation) {
    Scene& scene = parent ? parent->scene() : original.scene();
    CopyMap map;
    GameObject& copy = buildShape(original, scene, parent, map, true);
    // Replaces the position and rotation taken from the original; its scale is kept.
    copy.transform().setLocalPosition(localPosition);
    copy.transform().setLocalRotation(localRotation);
    for (const auto& [from, to] : map.pairs) copyFields(*from, *to, map);
    copy.setActive(original.activeSelf());
    return copy;
}

}  // namespace engine
