/*
 * Resolves the textual targets of a script, such as Door:Lock.owner.name, to a live field or
 * method. parseTarget() only splits the text; findObject() and walk() then take the selector, type
 * name and field names to the engine. walk() stops short of the last field, so readTarget() and
 * writeTarget() share one route and differ in what they do at its end. Targets that lead nowhere
 * raise TargetError, which the runner turns into a script error or, in an until, into a null
 * reading.
 */
#include "engine/scenario/target.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine::scenario {
namespace {

// Empty parts are kept, so "a..b" gives "a", "" and "b" and parseTarget() can reject the gap. The
// result has at least one element, even for empty text.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        out.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return out;
}

// Reads NAME after a tag:/name:/type: prefix: a JSON string or up to the next ':'.
std::size_t readName(const std::string& text, std::size_t begin, std::string& name) {
    if (begin < text.size() && text[begin] == '"') {
        std::size_t i = begin + 1;
        while (i < text.size() && text[i] != '"') {
            // A backslash skips the character after it as well, so an escaped quote does not end
            // the name. This can carry i past the end, which is why the check below uses >=.
            if (text[i] == '\\') ++i;
            ++i;
        }
        if (i >= text.size()) throw TargetError("unterminated name in target " + text);
        // The quoted part, both quotes included, is parsed as JSON to resolve its escapes.
        name = nlohmann::json::parse(text.substr(begin, i + 1 - begin)).get<std::string>();
        return i + 1;
    }
    // Without a colon the name runs to the end of the text and npos is returned, which
    // parseTarget() then rejects.
    const std::size_t colon = text.find(':', begin);
    name = text.substr(begin, colon - begin);
    return colon;
}

// The require functions turn a null lookup into a TargetError with its own message, so their
// callers can work with references and the script learns which part of the target was wrong.
const TypeInfo& requireType(Engine& engine, const std::string& name) {
    const TypeInfo* type = engine.types().find(name);
    if (!type) throw TargetError(fmt::format("no component type named {}", name));
    return *type;
}

Component& requireComponent(Engine& engine, GameObject& object, const std::string& typeName) {
    Component* c = object.getComponent(requireType(engine, typeName));
    if (!c) throw TargetError(fmt::format("{} has no {}", object.path(), typeName));
    return *c;
}

const FieldInfo& requireField(const Component& c, const std::string& name) {
    const FieldInfo* f = c.type().findField(name);
    if (!f) throw TargetError(fmt::format("{} has no field {}", c.type().name, name));
    return *f;
}

Value objectField(GameObject& o, const std::string& field) {
    if (field == "name") return Value(o.name);
    if (field == "tag") return Value(o.tag);
    if (field == "active") return Value(o.activeSelf());
    if (field == "activeInHierarchy") return Value(o.activeInHierarchy());
    throw TargetError(fmt::format("GameObject has no field {}", field));
}

GameObject& requireObject(Engine& engine, const std::string& selector) {
    GameObject* o = findObject(engine, selector);
    if (!o) throw TargetError(fmt::format("no object at {}", selector));
    return *o;
}

// These names must stay in step with objectField(): walk() relies on this test to decide that the
// last field belongs to the object, and objectField() throws for a name it does not know.
bool isObjectField(const std::string& name) {
    return name == "name" || name == "tag" || name == "active" || name == "activeInHierarchy";
}

// Walks reference fields up to (not including) the last field. Returns the
// component holding the last field, or null with `object` set when the last
// field is one of the object's own (name, tag, active, activeInHierarchy).
//
// A reference to a component continues with that component's fields; a
// reference to an object continues as a target's PATH does: with one of the
// object's own fields, "GameObject." and one of them, or a component type and
// its fields. "GameObject." after a component reference reaches that
// component's object, unless the component has a field of that name.
Component* walk(Engine& engine, const Target& target, GameObject*& object) {
    // From here on object is the one most recently reached, and it changes whenever a reference
    // leads elsewhere. The caller reads it when walk() returns null.
    object = &requireObject(engine, target.selector);
    const std::vector<std::string>& fields = target.fields;
    Component* current = nullptr;
    std::size_t i = 0;
    if (target.typeName != "GameObject") current = &requireComponent(engine, *object, target.typeName);
    // At an object (current null): the next name says what of it to read.
    auto enterObject = [&](const std::string& via) {
        // Needs i to be within fields. That holds at the start because parseTarget() demands at
        // least one field, and in the loop because i + 1 was below the size before i moved on.
        const std::string& after = fields[i];
        if (after == "GameObject") {
            ++i;
            // The size test comes first on purpose: when GameObject was the last name, i is now
            // past the end and fields[i] must not be read.
            if (i + 1 != fields.size() || !isObjectField(fields[i])) {
                throw TargetError(fmt::format("{}GameObject is followed by one of name, tag, active, activeInHierarchy", via));
            }
            return;
        }
        // The object's own fields are tried before component types, so they win over a type of the
        // same name.
        if (isObjectField(after)) {
            if (i + 1 != fields.size()) throw TargetError(fmt::format("{}{} has no fields", via, after));
            return;
        }
        const TypeInfo* type = engine.types().find(after);
        if (!type) {
            throw TargetError(fmt::format("{}{} is neither one of the object's own fields (name, tag, active, "
                                          "activeInHierarchy) nor a component type",
                                          via, after));
        }
        current = object->getComponent(*type);
        if (!current) throw TargetError(fmt::format("{} has no {}", object->path(), after));
        ++i;
        // A component by itself is not a value to read or write, so a target may not end at its
        // type.
        if (i >= fields.size()) throw TargetError("a component type must be followed by a field");
    };
    if (!current) {
        enterObject("");
        return current;
    }
    // Each round uses up one reference and leaves the last name to the caller. For
    // Door:Lock.owner.health, owner is read, current becomes that component, i reaches 1 and the
    // loop ends with health still to be read.
    while (i + 1 < fields.size()) {
        const std::string& name = fields[i];
        const FieldInfo* field = current->type().findField(name);
        if (!field && name == "GameObject") {
            object = &current->gameObject();
            current = nullptr;
            ++i;
            enterObject(name + ".");
            if (!current) return nullptr;
            continue;
        }
        if (!field) throw TargetError(fmt::format("{} has no field {}", current->type().name, name));
        const Value next = field->get(*current);
        ++i;
        if (std::holds_alternative<Component*>(next.storage())) {
            current = next.asComponent();
            // An unset reference ends the walk with a TargetError, so get reports it while until
            // treats it as not there yet.
            if (!current) throw TargetError(fmt::format("{} is empty", name));
        } else if (std::holds_alternative<GameObject*>(next.storage())) {
            object = next.asObject();
            if (!object) throw TargetError(fmt::format("{} is empty", name));
            current = nullptr;
            // The referenced object needs a further name to say what is meant. In
            // Door:Lock.key.Item.count, key gives the object, Item picks its component and count
            // is left for the caller.
            enterObject(name + ".");
            if (!current) return nullptr;
        } else {
            throw TargetError(fmt::format("{} is not a reference, so it has no fields", name));
        }
    }
    return current;
}

}  // namespace

// Splits Door:Lock.owner.name into the selector Door, the type Lock and the fields owner and name.
// Guarantees a type name and at least one field, none of them empty, which walk() and its callers
// rely on when they call fields.back().
Target parseTarget(const std::string& text) {
    Target target;
    std::size_t rest = 0;
    for (const char* prefix : {"tag:", "name:", "type:"}) {
        if (text.rfind(prefix, 0) == 0) {
            std::string name;
            rest = readName(text, std::string(prefix).size(), name);
            // The prefix stays in the selector for findObject() to tell the kinds apart, but the
            // quotes are gone: name:"A:B" becomes name:A:B.
            target.selector = std::string(prefix) + name;
            break;
        }
    }
    if (target.selector.empty()) {
        rest = text.find(':');
        target.selector = text.substr(0, rest);
    }
    // Covers text with no colon, text that ends right after a quoted name, and a quoted name
    // followed by something other than a colon.
    if (rest == std::string::npos || rest >= text.size() || text[rest] != ':') {
        throw TargetError("a target is PATH:Type.field, got " + text);
    }
    const std::vector<std::string> parts = split(text.substr(rest + 1), '.');
    if (parts.size() < 2 || parts[0].empty()) throw TargetError("a target is PATH:Type.field, got " + text);
    target.typeName = parts[0];
    target.fields.assign(parts.begin() + 1, parts.end());
    for (const std::string& f : target.fields) {
        if (f.empty()) throw TargetError("empty field name in " + text);
    }
    return target;
}

// Returns null when nothing matches, and also for an unknown type name, so the caller chooses the
// error. The numbers cut off the prefix, four characters for tag: and five for the others.
GameObject* findObject(Engine& engine, const std::string& selector) {
    if (selector.rfind("tag:", 0) == 0) return engine.findWithTag(selector.substr(4));
    if (selector.rfind("name:", 0) == 0) return engine.find(selector.substr(5));
    if (selector.rfind("type:", 0) == 0) {
        const TypeInfo* type = engine.types().find(selector.substr(5));
        if (!type) return nullptr;
        Component* c = engine.findObjectOfType(*type);
        return c ? &c->gameObject() : nullptr;
    }
    // Paths reach inactive objects too: a script may switch one on.
    GameObject* o = engine.activeScene().find(selector);
    // The active scene is searched first, so its object wins when the persistent scene has one at
    // the same path.
    return o ? o : engine.persistentScene().find(selector);
}

Value readTarget(Engine& engine, const Target& target) {
    GameObject* object = nullptr;
    Component* holder = walk(engine, target, object);
    // A null holder means that the last name is one of the object's own fields, read from the
    // object walk() ended at.
    if (!holder) return objectField(*object, target.fields.back());
    return requireField(*holder, target.fields.back()).get(*holder);
}

void writeTarget(Engine& engine, const Target& target, const Value& value) {
    GameObject* object = nullptr;
    Component* holder = walk(engine, target, object);
    if (!holder) {
        const std::string& field = target.fields.back();
        try {
            if (field == "name") {
                object->name = value.asString();
            } else if (field == "tag") {
                object->tag = value.asString();
            } else if (field == "active") {
                object->setActive(value.asBool());
            } else {
                // walk() lets only the four own fields through to this point, so the one refused
                // here is activeInHierarchy.
                throw TargetError(fmt::format("GameObject.{} cannot be set", field));
            }
        } catch (const ValueError& e) {
            throw TargetError(fmt::format("GameObject.{}: {}", field, e.what()));
        }
        return;
    }
    const FieldInfo& field = requireField(*holder, target.fields.back());
    try {
        field.set(*holder, value, nullptr);
    } catch (const std::exception& e) {
        throw TargetError(fmt::format("{}.{}: {}", holder->type().name, field.name, e.what()));
    }
}

Operation findOperation(Engine& engine, const Target& target) {
    // References are not followed for calls: the operation must sit directly on a component of the
    // selected object, so Door:Lock.owner.Open is refused.
    if (target.fields.size() != 1) throw TargetError("call takes PATH:Type.Operation");
    GameObject& object = requireObject(engine, target.selector);
    Component& c = requireComponent(engine, object, target.typeName);
    const MethodInfo* method = c.type().findMethod(target.fields[0]);
    if (!method) throw TargetError(fmt::format("{} has no public operation {}", target.typeName, target.fields[0]));
    // The result points at the live component and does not own it, so it should be used before the
    // object can be destroyed.
    return {&c, method};
}

}  // namespace engine::scenario
