#pragma once
// The reflection table: every component type's public fields and operations,
// by name. One table serves scene and template files, the scenario runner,
// deferred calls by name and remote calls.

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

class Component;
class ResolveContext;

class ReflectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages and docs ("float", "bool", "Car*", "array<float>")
    Value defaultValue;
    std::function<Value(const Component&)> get;
    /// `context` resolves references; null when the value comes from code or a
    /// script, where references are already objects.
    std::function<void(Component&, const Value&, const ResolveContext*)> set;
};

/// How a remotely callable operation travels between devices; None for the
/// operations no other device may run.
enum class RemoteDelivery { None, Reliable, Sequenced };

struct MethodInfo {
    std::string name;
    RemoteDelivery remote = RemoteDelivery::None;
    std::vector<std::string> parameterTypes;
    bool isStatic = false;
    /// Throws ReflectionError when the arguments do not fit (count or kinds).
    std::function<Value(Component*, const ValueArray&)> invoke;
};

/// The per-frame calls of a behaviour, as bits: the engine visits a
/// behaviour only in the phases its type overrides.
enum FramePhase : unsigned {
    kFixedUpdatePhase = 1u << 0,
    kUpdatePhase = 1u << 1,
    kLateUpdatePhase = 1u << 2,
    kAllFramePhases = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase,
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    /// Null for abstract types, which scene files cannot create.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;    // own fields, in declaration order
    std::vector<MethodInfo> methods;  // own operations, in declaration order
    /// The C++ type this entry was made for. A component whose class derives
    /// from it without an entry of its own has a different one.
    const std::type_info* cppType = nullptr;
    /// For behaviours: the FramePhase bits of the calls this very type
    /// overrides (or every bit when it cannot tell).
    unsigned framePhases = kAllFramePhases;

    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base) {
            if (t == &other) return true;
        }
        return false;
    }

    /// Own fields first, then inherited ones.
    const FieldInfo* findField(std::string_view fieldName) const {
        for (const TypeInfo* t = this; t; t = t->base) {
            for (const FieldInfo& f : t->fields) {
                if (f.name == fieldName) return &f;
            }
        }
        return nullptr;
    }

    /// The first operation of that name: own before inherited, each group in
    /// declaration order; parameter types are not considered.
    const MethodInfo* findMethod(std::string_view methodName) const {
        for (const TypeInfo* t = this; t; t = t->base) {
            for (const MethodInfo& m : t->methods) {
                if (m.name == methodName) return &m;
            }
        }
        return nullptr;
    }
};

}  // namespace engine
