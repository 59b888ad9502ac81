#pragma once
// Targets of the scenario runner's get, set, expect and call commands:
//
//   PATH:Type.field[.field...]   a behaviour's field, following reference fields
//   PATH:GameObject.name|active|activeInHierarchy|tag
//   PATH:Transform.position|eulerAngles|...
//
// PATH is an object path from a scene root ("Canvas/Tuning/Next"), or
// tag:NAME, name:NAME or type:NAME (the first active object carrying a
// behaviour of that type); NAME may be a JSON string.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {
class Component;
class Engine;
class GameObject;
struct MethodInfo;
}  // namespace engine

namespace engine::scenario {

class TargetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Target {
    std::string selector;             // the PATH part
    std::string typeName;             // "Car", "GameObject", "Transform"
    std::vector<std::string> fields;  // at least one
};

/// Throws TargetError with the reason.
Target parseTarget(const std::string& text);

/// The object a selector names, or null.
GameObject* findObject(Engine& engine, const std::string& selector);

Value readTarget(Engine& engine, const Target& target);
void writeTarget(Engine& engine, const Target& target, const Value& value);

/// The component and operation a `call` target names.
struct Operation {
    Component* component;
    const MethodInfo* method;
};
Operation findOperation(Engine& engine, const Target& target);

}  // namespace engine::scenario
