#pragma once
// Enumerations as scene-file fields, written by name ("RoundedRectangle").
// An enum takes part by specialising EnumNames with its names; the compiler
// then accepts it in reflect().

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace engine {

/// Specialise with `static constexpr const char* kTypeName` and
/// `static constexpr std::array<std::pair<E, std::string_view>, N> kNames`.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kNames;
    EnumNames<E>::kTypeName;
};

template <NamedEnum E>
struct FieldCodec<E> {
    static std::string typeName() { return EnumNames<E>::kTypeName; }
    static Value encode(E value) {
        for (const auto& [e, name] : EnumNames<E>::kNames) {
            if (e == value) return Value(std::string(name));
        }
        return Value();
    }
    static E decode(const Value& v, const ResolveContext*) {
        const std::string& text = v.asString();
        std::string choices;
        for (const auto& [e, name] : EnumNames<E>::kNames) {
            if (name == text) return e;
            if (!choices.empty()) choices += ", ";
            choices += name;
        }
        throw ValueError("\"" + text + "\" is not a " + EnumNames<E>::kTypeName + " (one of " + choices + ")");
    }
};

}  // namespace engine
