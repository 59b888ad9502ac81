/*
 * Keeps a map from type names to the TypeInfo objects returned by staticType, without owning them;
 * the constructor enters the engine's own types first.
 */
#include "engine/core/type_registry.hpp"

#include <stdexcept>

#include "engine/core/behaviour.hpp"
#include "engine/core/transform.hpp"

namespace engine {

TypeRegistry::TypeRegistry() {
    add<Transform>();
    add<Behaviour>();
}

void TypeRegistry::add(const TypeInfo& type) {
    auto [it, inserted] = m_types.emplace(type.name, &type);
    // Adding the same type again does nothing; a different type under a taken name throws, and the
    // first stays registered.
    if (!inserted && it->second != &type) {
        throw std::logic_error("two component types are named " + type.name);
    }
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : m_types) out.push_back(type);
    return out;
}

}  // namespace engine

namespace engine {

const TypeInfo& Component::staticType() {
    // Ends each base chain.
    static const TypeInfo info{"Component", nullptr, nullptr, {}, {}};
    return info;
}

}  // namespace engine
