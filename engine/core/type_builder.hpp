/*
 * Wraps typed member pointers in closures that work on Component and Value, so callers can use a
 * type by name without knowing its C++ class. The first call of staticType creates the type's
 * entry, has the base's entry made before it, and passes a TypeBuilder to the type's reflect
 * function. Each registration appends to the entry, with FieldCodec converting between Value and
 * the C++ type. Calls by name check the argument count, decode the arguments, run the function and
 * encode its result.
 */
#pragma once
// Fills a component type's reflection entry from member pointers, so that the
// compiler checks every registered name against a real field or operation.

#include <concepts>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"

namespace engine {

// Writes into a TypeInfo it does not own, which must outlive the builder. The closures it stores
// capture member pointers and names but never the builder, so they stay valid after it is gone.
// They cast the component to T unchecked: the caller must pass one that really is a T.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <typename F>
    TypeBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<F>::typeName();
        if constexpr (std::is_default_constructible_v<T>) {
            // The default is read from a freshly constructed T, so member initializers are its
            // single source. Types without a default constructor leave defaultValue unset.
            const T sample{};
            f.defaultValue = FieldCodec<F>::encode(sample.*member);
        }
        f.get = [member](const Component& c) { return FieldCodec<F>::encode(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Value& v, const ResolveContext* context) {
            static_cast<T&>(c).*member = FieldCodec<F>::decode(v, context);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    /// A computed property read and written through functions.
    template <typename G, typename S>
    TypeBuilder& property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
        using Plain = std::remove_cvref_t<G>;
        // Properties get no default value, because a getter may depend on more than the object's
        // initial state.
        FieldInfo f = propertyInfo<G>(std::move(name), getter);
        f.set = [setter](Component& c, const Value& v, const ResolveContext* context) {
            (static_cast<T&>(c).*setter)(FieldCodec<Plain>::decode(v, context));
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    /// A read-only property.
    template <typename G>
    TypeBuilder& property(std::string name, G (T::*getter)() const) {
        FieldInfo f = propertyInfo<G>(std::move(name), getter);
        const std::string fieldName = f.name;
        // The setter exists but throws, so an attempt to write reports the property's name instead
        // of calling an empty function.
        f.set = [fieldName](Component&, const Value&, const ResolveContext*) {
            throw ReflectionError(fmt::format("{} is read-only", fieldName));
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    template <typename R, typename... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
        return addMethod<R, A...>(std::move(name), false, [fn](Component* self, auto&&... args) -> R {
            return (static_cast<T*>(self)->*fn)(std::forward<decltype(args)>(args)...);
        });
    }

    template <typename R, typename... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...) const) {
        return addMethod<R, A...>(std::move(name), false, [fn](Component* self, auto&&... args) -> R {
            return (static_cast<const T*>(self)->*fn)(std::forward<decltype(args)>(args)...);
        });
    }

    // For static functions the component argument is ignored and may be null.
    template <typename R, typename... A>
    TypeBuilder& method(std::string name, R (*fn)(A...)) {
        return addMethod<R, A...>(std::move(name), true, [fn](Component*, auto&&... args) -> R {
            return fn(std::forward<decltype(args)>(args)...);
        });
    }

    /// An operation other devices may run on this one, through a remote call:
    /// `Reliable` for messages that must all arrive in order, `Sequenced` for
    /// a state sent every step, where a late one is better dropped.
    template <typename R, typename... A>
    TypeBuilder& remoteMethod(std::string name, R (T::*fn)(A...), RemoteDelivery delivery) {
        method(std::move(name), fn);
        // Relies on method() having just appended its entry at the end of the list.
        m_info.methods.back().remote = delivery;
        return *this;
    }

private:
    template <typename G>
    static FieldInfo propertyInfo(std::string name, G (T::*getter)() const) {
        using Plain = std::remove_cvref_t<G>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<Plain>::typeName();
        f.get = [getter](const Component& c) { return FieldCodec<Plain>::encode((static_cast<const T&>(c).*getter)()); };
        return f;
    }

    template <typename R, typename... A, typename Call>
    TypeBuilder& addMethod(std::string name, bool isStatic, Call call) {
        MethodInfo m;
        m.name = std::move(name);
        m.isStatic = isStatic;
        (m.parameterTypes.push_back(FieldCodec<std::remove_cvref_t<A>>::typeName()), ...);
        const std::string methodName = m.name;
        m.invoke = [call, methodName](Component* self, const ValueArray& args) -> Value {
            constexpr std::size_t arity = sizeof...(A);
            // Must come before invokeWith, which indexes args without a bounds check. Three values
            // for a two-parameter operation give "takes 2 argument(s), 3 given".
            if (args.size() != arity) {
                throw ReflectionError(
                    fmt::format("{} takes {} argument(s), {} given", methodName, arity, args.size()));
            }
            return invokeWith<R, A...>(call, self, args, std::index_sequence_for<A...>{}, methodName);
        };
        m_info.methods.push_back(std::move(m));
        return *this;
    }

    template <typename R, typename... A, typename Call, std::size_t... I>
    static Value invokeWith(const Call& call, Component* self, const ValueArray& args, std::index_sequence<I...>,
                            const std::string& methodName) {
        // Arguments are decoded into plain values first, so parameter types must be
        // default-constructible once const and reference are stripped. A reference parameter binds
        // to this copy, and changes made through it do not reach the caller's ValueArray.
        std::tuple<std::remove_cvref_t<A>...> decoded;
        // All arguments are decoded, left to right, before the call, so a bad one means the
        // operation does not run at all. The null context means that references must already be
        // objects.
        try {
            ((std::get<I>(decoded) = FieldCodec<std::remove_cvref_t<A>>::decode(args[I], nullptr)), ...);
        } catch (const ValueError& e) {
            throw ReflectionError(fmt::format("{}: bad argument: {}", methodName, e.what()));
        }
        // The call stays outside the try block, so an exception from the operation itself passes
        // through unchanged and is not reported as a bad argument.
        if constexpr (std::is_void_v<R>) {
            call(self, std::get<I>(decoded)...);
            return Value();
        } else {
            return FieldCodec<std::remove_cvref_t<R>>::encode(call(self, std::get<I>(decoded)...));
        }
    }

    TypeInfo& m_info;
};

// The builder type names T, so a reflect inherited from a base, which takes that base's builder,
// does not match. Base entries are thus not registered again in the derived type; lookups reach
// them through TypeInfo::base.
template <typename T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::reflect(b); };

/// Behaviours name their base as `FrameCallsBase`; a call that T does not
/// override is still the base's member, of the base's member-pointer type.
/// A call T makes inaccessible counts as overridden.
template <typename T>
unsigned overriddenFramePhases() {
    using Base = typename T::FrameCallsBase;
    // A type that overrides only update ends with kUpdatePhase alone. An override in a class
    // between Base and T counts too, since the member pointer then names that class.
    unsigned phases = 0;
    if constexpr (!requires { { &T::fixedUpdate } -> std::same_as<void (Base::*)()>; }) phases |= kFixedUpdatePhase;
    if constexpr (!requires { { &T::update } -> std::same_as<void (Base::*)(float)>; }) phases |= kUpdatePhase;
    if constexpr (!requires { { &T::lateUpdate } -> std::same_as<void (Base::*)(float)>; }) phases |= kLateUpdatePhase;
    return phases;
}

template <typename Derived, typename Base>
const TypeInfo& Reflected<Derived, Base>::staticType() {
    // Built once, on first use. Its address serves as the type's identity, since isA compares
    // pointers, so entries must be passed by reference and not copied.
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = Derived::kTypeName;
        t.base = &Base::staticType();
        t.cppType = &typeid(Derived);
        // Types without FrameCallsBase keep the default, which is every phase bit.
        if constexpr (requires { typename Derived::FrameCallsBase; }) t.framePhases = overriddenFramePhases<Derived>();
        // Otherwise create stays empty, so callers must test it before use.
        if constexpr (!std::is_abstract_v<Derived> && std::is_default_constructible_v<Derived>) {
            t.create = [] { return std::unique_ptr<Component>(new Derived()); };
        }
        if constexpr (HasReflect<Derived>) {
            TypeBuilder<Derived> builder(t);
            Derived::reflect(builder);
        }
        return t;
    }();
    return info;
}

}  // namespace engine
