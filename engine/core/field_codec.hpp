/*
 * Maps each supported field type to a codec with a type name, an encode to Value and a decode
 * back. Codecs nest: vectors, Refs and reflected structs call the codec of what they hold, passing
 * the resolve context down so references can be looked up at any depth. Malformed data mostly
 * throws ValueError, while a reference whose object lacks the component, or whose asset has
 * another kind, gives a warning and null.
 */
#pragma once
// How each C++ field type converts to and from a Value. A new field type gets
// a FieldCodec specialisation; the compiler then accepts it in reflect().

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/resolve_context.hpp"
#include "engine/core/value.hpp"

namespace engine {

class Asset;
class GameObject;

// Left undefined, so a field type without a matching specialisation fails to compile. The second
// parameter exists for the enable_if specialisations below.
template <typename T, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static Value encode(bool v) { return Value(v); }
    static bool decode(const Value& v, const ResolveContext*) {
        // Scripts and older files write 0/1 for flags.
        if (v.isNumber()) return v.asNumber() != 0.0;
        return v.asBool();
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string typeName() { return "int"; }
    static Value encode(T v) { return Value(static_cast<int64_t>(v)); }
    static T decode(const Value& v, const ResolveContext*) {
        const int64_t i = v.asInteger();
        // The i > 0 test keeps negatives out of the unsigned comparison: -5 for an int would turn
        // into a huge unsigned number and be refused. For a uint8_t, -1 fails the first test and
        // 300 fails the second, as 300 > 255.
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
            throw ValueError("integer out of range");
        }
        return static_cast<T>(i);
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string typeName() { return "float"; }
    static Value encode(T v) { return Value(static_cast<double>(v)); }
    static T decode(const Value& v, const ResolveContext*) { return static_cast<T>(v.asNumber()); }
};

template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static Value encode(const std::string& v) { return Value(v); }
    static std::string decode(const Value& v, const ResolveContext*) { return v.asString(); }
};

namespace detail {
// Reads N floats starting at the address of the first component, so the struct passed in must hold
// its components as adjacent floats in file order.
template <int N>
ValueArray encodeFloats(const float* data) {
    ValueArray out;
    for (int i = 0; i < N; ++i) out.emplace_back(static_cast<double>(data[i]));
    return out;
}
template <int N>
void decodeFloats(const Value& v, float* data, const char* what) {
    const ValueArray& a = v.asArray();
    // The count must match exactly: [1, 2] for a vec3 throws rather than leaving z at its default.
    if (a.size() != N) throw ValueError(std::string("expected ") + what + " of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) data[i] = static_cast<float>(a[i].asNumber());
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static std::string typeName() { return "vec2"; }
    static Value encode(const Vec2& v) { return Value(detail::encodeFloats<2>(&v.x)); }
    static Vec2 decode(const Value& v, const ResolveContext*) {
        Vec2 out;
        detail::decodeFloats<2>(v, &out.x, "vec2");
        return out;
    }
};

template <>
struct FieldCodec<Vec3> {
    static std::string typeName() { return "vec3"; }
    static Value encode(const Vec3& v) { return Value(detail::encodeFloats<3>(&v.x)); }
    static Vec3 decode(const Value& v, const ResolveContext*) {
        Vec3 out;
        detail::decodeFloats<3>(v, &out.x, "vec3");
        return out;
    }
};

template <>
struct FieldCodec<Vec4> {
    static std::string typeName() { return "vec4"; }
    static Value encode(const Vec4& v) { return Value(detail::encodeFloats<4>(&v.x)); }
    static Vec4 decode(const Value& v, const ResolveContext*) {
        Vec4 out;
        detail::decodeFloats<4>(v, &out.x, "vec4");
        return out;
    }
};

/// Colours are [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Color> {
    static std::string typeName() { return "color"; }
    static Value encode(const Color& c) { return Value(detail::encodeFloats<4>(&c.r)); }
    static Color decode(const Value& v, const ResolveContext*) {
        const ValueArray& a = v.asArray();
        if (a.size() != 3 && a.size() != 4) throw ValueError("expected a colour of 3 or 4 numbers");
        Color c;
        c.r = static_cast<float>(a[0].asNumber());
        c.g = static_cast<float>(a[1].asNumber());
        c.b = static_cast<float>(a[2].asNumber());
        // Alpha defaults to opaque: [1, 0.5, 0] decodes with a = 1. Encoding writes four numbers
        // in either case.
        c.a = a.size() == 4 ? static_cast<float>(a[3].asNumber()) : 1.0f;
        return c;
    }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string typeName() { return "rotation"; }
    static Value encode(const Quat& q) { return FieldCodec<Vec3>::encode(eulerFromQuat(q)); }
    // Goes through the vec3 codec, so a rotation needs exactly three numbers.
    static Quat decode(const Value& v, const ResolveContext* c) { return quatFromEuler(FieldCodec<Vec3>::decode(v, c)); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "array<" + FieldCodec<T>::typeName() + ">"; }
    static Value encode(const std::vector<T>& v) {
        ValueArray out;
        out.reserve(v.size());
        for (const auto& item : v) out.push_back(FieldCodec<T>::encode(item));
        return Value(std::move(out));
    }
    static std::vector<T> decode(const Value& v, const ResolveContext* context) {
        std::vector<T> out;
        // Null counts as an empty array. An element that fails to decode throws out of the whole
        // array, so no partly filled vector is returned.
        if (v.isNull()) return out;
        const ValueArray& a = v.asArray();
        out.reserve(a.size());
        for (const Value& item : a) out.push_back(FieldCodec<T>::decode(item, context));
        return out;
    }
};

// References to objects and components. In files they are {"ref": "path"};
// from code and scripts they arrive as objects already.
GameObject* decodeObjectReference(const Value& v, const ResolveContext* context);
// The pointer codec casts the result to T with no further check, so this must return either null
// or a component that really is of the given type.
Component* componentOf(GameObject* object, const TypeInfo& type);

template <typename T>
concept ComponentType = std::derived_from<T, Component>;
template <typename T>
concept AssetType = std::derived_from<T, Asset>;

template <>
struct FieldCodec<GameObject*> {
    static std::string typeName() { return "GameObject"; }
    static Value encode(GameObject* o) { return Value(o); }
    static GameObject* decode(const Value& v, const ResolveContext* context) { return decodeObjectReference(v, context); }
};

template <ComponentType T>
struct FieldCodec<T*> {
    static std::string typeName() { return T::kTypeName; }
    // The upcast makes the Value hold a Component pointer, the alternative that decode tests for
    // first.
    static Value encode(T* c) { return Value(static_cast<Component*>(c)); }
    static T* decode(const Value& v, const ResolveContext* context) {
        if (v.isNull()) return nullptr;
        // A component handed over directly must already be a T or derived from it, and a wrong
        // type throws. Anything else is resolved to an object, on which the component is then
        // searched; not finding one only warns and gives null.
        if (std::holds_alternative<Component*>(v.storage())) {
            Component* c = v.asComponent();
            if (c && !c->type().isA(T::staticType())) {
                throw ValueError("expected a " + T::staticType().name + ", got a " + c->type().name);
            }
            // Valid only because isA has just confirmed the type; a null pointer passes through as
            // null.
            return static_cast<T*>(c);
        }
        GameObject* object = decodeObjectReference(v, context);
        if (!object) return nullptr;
        Component* c = componentOf(object, T::staticType());
        if (!c && context) context->warn("the referenced object has no " + T::staticType().name);
        return static_cast<T*>(c);
    }
};

// Shares the raw pointer's codec, so a Ref field and a pointer field have the same type name and
// file form and can be swapped without changing files.
template <typename T>
struct FieldCodec<Ref<T>> {
    static std::string typeName() { return FieldCodec<T*>::typeName(); }
    static Value encode(const Ref<T>& r) { return FieldCodec<T*>::encode(r.get()); }
    static Ref<T> decode(const Value& v, const ResolveContext* context) {
        return Ref<T>(FieldCodec<T*>::decode(v, context));
    }
};

std::shared_ptr<Asset> decodeAssetReference(const Value& v, const ResolveContext* context, std::string_view kind);

template <AssetType T>
struct FieldCodec<std::shared_ptr<T>> {
    static std::string typeName() { return T::kAssetKind; }
    static Value encode(const std::shared_ptr<T>& a) { return Value(std::static_pointer_cast<Asset>(a)); }
    static std::shared_ptr<T> decode(const Value& v, const ResolveContext* context) {
        std::shared_ptr<Asset> asset = decodeAssetReference(v, context, T::kAssetKind);
        if (!asset) return nullptr;
        // The cast checks the asset's real C++ type. A mismatch leaves the field null with a
        // warning, so one wrong asset does not stop the rest from decoding.
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            if (context) context->warn("the referenced asset is not a " + std::string(T::kAssetKind));
            return nullptr;
        }
        return typed;
    }
};

/// A plain struct reflected field by field, written as a JSON object in files.
/// The struct provides `static void reflectFields(StructFields<S>&)`.
template <typename S>
class StructFields {
public:
    // Stores two closures over the member pointer, which hide the field's type F so that fields of
    // different types fit in one list. Returning the object lets calls be chained.
    template <typename F>
    StructFields& field(const char* name, F S::*member) {
        m_entries.push_back({name,
                             [member](const S& s) { return FieldCodec<F>::encode(s.*member); },
                             [member](S& s, const Value& v, const ResolveContext* c) {
                                 s.*member = FieldCodec<F>::decode(v, c);
                             }});
        return *this;
    }
    struct Entry {
        // Only the pointer is kept, so the name must outlive the table, as a string literal does.
        const char* name;
        std::function<Value(const S&)> get;
        std::function<void(S&, const Value&, const ResolveContext*)> set;
    };
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// A struct opts in just by having a static reflectFields that accepts this table; no registration
// is needed.
template <typename S>
concept ReflectedStruct = requires(StructFields<S>& f) { S::reflectFields(f); };

template <ReflectedStruct S>
struct FieldCodec<S> {
    // The table is built once per struct type, on first use, and shared by all later encodes and
    // decodes, so reflectFields must not depend on state that changes.
    static const StructFields<S>& fields() {
        static const StructFields<S> table = [] {
            StructFields<S> f;
            S::reflectFields(f);
            return f;
        }();
        return table;
    }
    static std::string typeName() { return S::kStructName; }
    static Value encode(const S& s) {
        ValueMap out;
        // Member names must be unique within a struct: emplace keeps the first value for a
        // repeated name, and decode also stops at the first match.
        for (const auto& e : fields().entries()) out.emplace(e.name, e.get(s));
        return Value(std::move(out));
    }
    /// Missing members keep their defaults; unknown members are an error.
    static S decode(const Value& v, const ResolveContext* context) {
        // Starting from a value-initialised struct is what gives absent members their defaults.
        // With fields a and b, {"b": 2} sets b alone, and {"c": 1} throws.
        S s{};
        for (const auto& [key, item] : v.asMap()) {
            bool known = false;
            for (const auto& e : fields().entries()) {
                if (key == e.name) {
                    // The entry's setter runs the field's own codec, so nested structs, arrays and
                    // references decode recursively with the same context.
                    e.set(s, item, context);
                    known = true;
                    break;
                }
            }
            if (!known) throw ValueError("unknown member \"" + key + "\" of " + S::kStructName);
        }
        return s;
    }
};

}  // namespace engine
