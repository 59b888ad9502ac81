#pragma once
// A component is a piece of a scene object: its transform, a renderer, a
// collider or a behaviour. Every component type is in the reflection table.

#include "engine/core/object_ref.hpp"
#include "engine/core/type_info.hpp"

namespace engine {

class Engine;
class GameObject;
class Transform;
template <typename T>
class TypeBuilder;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Engine& engine() const;

    virtual const TypeInfo& type() const { return staticType(); }
    static const TypeInfo& staticType();

private:
    friend class GameObject;
    friend class ComponentRoster;
    GameObject* m_gameObject = nullptr;
    /// In one of the engine's lists for its systems (component_roster.hpp).
    bool m_rostered = false;
};

/// Gives a component type its entry in the reflection table. The derived type
/// provides `static constexpr const char* kTypeName` and, when it has public
/// fields or operations, `static void reflect(TypeBuilder<Derived>&)`.
template <typename Derived, typename Base>
class Reflected : public Base {
public:
    using Base::Base;
    static const TypeInfo& staticType();
    const TypeInfo& type() const override { return staticType(); }
};

}  // namespace engine
