/*
 * Raises an event's handlers and converts the bound ones to and from Values. Decoding builds one
 * binding per entry and sets its target only when the object, the component type and the method
 * all resolve; invoke skips a binding without a target. Run-time listeners sit in a separate list
 * keyed by id and are not part of the encoded form.
 */
#include "engine/core/event.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void Event::invoke(const ValueArray& eventArgs) const {
    for (const Binding& b : bindings) {
        Component* target = b.target.get();
        if (!target) continue;
        // The method is looked up by name on the target's actual type, while decode checked it on
        // the type named in the file.
        const MethodInfo* method = target->type().findMethod(b.methodName);
        if (!method) continue;
        try {
            // A dynamic binding gets the event's own values: a slider raising [0.7] passes [0.7],
            // while one bound with args [1] passes [1] whatever was raised.
            method->invoke(target, b.dynamic ? eventArgs : b.args);
        } catch (const std::exception& e) {
            log::error("handler {}.{} on {} failed: {}", b.typeName, b.methodName, target->gameObject().path(), e.what());
        }
    }
    // A listener may remove itself: iterate over a copy.
    const auto listeners = m_listeners;
    // Because of the copy, a listener removed during this call still runs once, and one added
    // during it first runs on the next invoke.
    for (const auto& [id, listener] : listeners) {
        try {
            listener(eventArgs);
        } catch (const std::exception& e) {
            log::error("event listener failed: {}", e.what());
        }
    }
}

// Ids count up from 1 and are not reused, even after removeAllListeners, so an old id cannot
// remove a newer listener.
int Event::addListener(Listener listener) {
    const int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void Event::removeListener(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [id](const auto& l) { return l.first == id; }),
                      m_listeners.end());
}

Value FieldCodec<Event>::encode(const Event& event) {
    ValueArray out;
    for (const Event::Binding& b : event.bindings) {
        ValueMap m;
        Component* target = b.target.get();
        m.emplace("target", target ? Value(target->gameObject().path()) : Value());
        m.emplace("type", Value(b.typeName));
        m.emplace("method", Value(b.methodName));
        // Only one of "dynamic" and "args" is written, since invoke ignores the stored arguments
        // of a dynamic binding.
        if (b.dynamic) {
            m.emplace("dynamic", Value(true));
        } else {
            m.emplace("args", Value(b.args));
        }
        out.emplace_back(std::move(m));
    }
    return Value(std::move(out));
}

Event FieldCodec<Event>::decode(const Value& v, const ResolveContext* context) {
    Event event;
    if (v.isNull()) return event;
    for (const Value& item : v.asArray()) {
        const ValueMap& m = item.asMap();
        auto member = [&m](const char* key) -> const Value* {
            auto it = m.find(key);
            return it == m.end() ? nullptr : &it->second;
        };
        const Value* target = member("target");
        const Value* type = member("type");
        const Value* method = member("method");
        if (!target || !type || !method) throw ValueError("a handler needs \"target\", \"type\" and \"method\"");
        Event::Binding b;
        b.typeName = type->asString();
        b.methodName = method->asString();
        if (const Value* dynamic = member("dynamic")) b.dynamic = dynamic->asBool();
        if (const Value* args = member("args")) b.args = args->asArray();

        GameObject* object = nullptr;
        // A plain string is shorthand for an object path, so "Canvas/Garage" is wrapped as a
        // reference; other forms go to the resolver as they are.
        if (target->isString()) {
            object = decodeObjectReference(Value(Reference{Reference::Kind::Object, target->asString()}), context);
        } else {
            object = decodeObjectReference(*target, context);
        }
        if (!object) {
            // The binding is kept without a target, so its type and method names survive and the
            // handlers keep their order.
            event.bindings.push_back(std::move(b));
            continue;
        }
        const TypeInfo* typeInfo = context ? context->types().find(b.typeName) : nullptr;
        Component* component = typeInfo ? object->getComponent(*typeInfo) : nullptr;
        if (!component) {
            if (context) context->warn("handler target " + object->path() + " has no " + b.typeName + "; it will not run");
        } else if (!typeInfo->findMethod(b.methodName)) {
            if (context) context->warn(b.typeName + " has no public operation \"" + b.methodName + "\"; the handler will not run");
        } else {
            b.target.reset(component);
        }
        event.bindings.push_back(std::move(b));
    }
    return event;
}

}  // namespace engine
