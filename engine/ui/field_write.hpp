#pragma once
// A field value that remembers whether it came from a scene file. A widget's
// value set by a file describes how the widget starts and notifies nobody;
// the same value set by code or a script is a change, and raises the
// widget's change event as a drag or a click would.

#include <string>

#include "engine/core/field_codec.hpp"

namespace engine::ui {

template <typename T>
struct FieldWrite {
    T value{};
    bool fromFile = false;
};

}  // namespace engine::ui

namespace engine {

template <typename T>
struct FieldCodec<ui::FieldWrite<T>> {
    static std::string typeName() { return FieldCodec<T>::typeName(); }
    static Value encode(const ui::FieldWrite<T>& w) { return FieldCodec<T>::encode(w.value); }
    /// Scene files decode with a context; code and scripts without one.
    static ui::FieldWrite<T> decode(const Value& v, const ResolveContext* context) {
        return {FieldCodec<T>::decode(v, context), context != nullptr};
    }
};

}  // namespace engine
