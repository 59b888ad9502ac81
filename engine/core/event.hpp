#pragma once
// An event that widgets raise (a click, a slider change). Handlers bound in
// scene files name a target behaviour's public operation and its arguments;
// they run before handlers that code attaches at run time.
//
// In files: "onClick": [ { "target": "Canvas/Garage", "type": "MenuNew",
//                          "method": "NextPart", "args": [1] } ]
// With "dynamic": true the event's own value (a slider's value, a field's
// text) is passed instead of "args".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/type_info.hpp"
#include "engine/core/value.hpp"

namespace engine {

class Event {
public:
    struct Binding {
        Ref<Component> target;
        std::string typeName;
        std::string methodName;
        ValueArray args;
        bool dynamic = false;
    };

    using Listener = std::function<void(const ValueArray&)>;

    /// Bound handlers first, in order, then run-time listeners in order. A
    /// failing handler is logged and the others still run.
    void invoke(const ValueArray& eventArgs = {}) const;

    int addListener(Listener listener);
    void removeListener(int id);
    void removeAllListeners() { m_listeners.clear(); }

    std::vector<Binding> bindings;

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

template <>
struct FieldCodec<Event> {
    static std::string typeName() { return "event"; }
    static Value encode(const Event& event);
    static Event decode(const Value& v, const ResolveContext* context);
};

}  // namespace engine
