#pragma once
// The component types that scene files, scripts and remote calls may name.
// Each game module registers its behaviours once at start-up.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_info.hpp"

namespace engine {

class TypeRegistry {
public:
    TypeRegistry();  // registers the engine's own component types

    template <typename T>
    void add() {
        add(T::staticType());
    }
    void add(const TypeInfo& type);

    /// Null for a name nobody registered.
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> m_types;
};

}  // namespace engine
