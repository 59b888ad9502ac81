/*
 * Implements a variant value that carries data between JSON, scripts and component fields. The
 * accessors hand out the stored alternative or throw ValueError naming the expected and actual
 * kinds, with a few deliberate conversions between numbers and from components to objects. Reading
 * JSON turns small marker objects into references, which are resolved elsewhere. Writing turns
 * live objects, components and assets into path strings, so those do not come back as the same
 * kind when read again.
 */
#include "engine/core/value.hpp"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {

[[noreturn]] void mismatch(const Value& v, const char* expected) {
    throw ValueError(fmt::format("expected {}, got {}", expected, v.kindName()));
}

}  // namespace

std::string Value::kindName() const {
    // The numbers are positions in the variant's list of alternatives, so a change to that order
    // must be made here as well.
    switch (m_storage.index()) {
        case 0: return "null";
        case 1: return "bool";
        case 2: return "integer";
        case 3: return "float";
        case 4: return "string";
        case 5: return "array";
        case 6: return "map";
        case 7: return "object";
        case 8: return "component";
        case 9: return "asset";
        case 10: return "reference";
    }
    return "?";
}

bool Value::asBool() const {
    if (auto* b = std::get_if<bool>(&m_storage)) return *b;
    mismatch(*this, "bool");
}

int64_t Value::asInteger() const {
    if (auto* i = std::get_if<int64_t>(&m_storage)) return *i;
    if (auto* d = std::get_if<double>(&m_storage)) {
        // Whole floats are accepted, so 3.0 gives 3 while 3.5 throws. The bound sits just under
        // 2^63, about 9.223e18, beyond which the cast would be undefined.
        if (std::isfinite(*d) && std::floor(*d) == *d && std::abs(*d) < 9.2e18) return static_cast<int64_t>(*d);
        throw ValueError(fmt::format("expected integer, got float {}", *d));
    }
    mismatch(*this, "integer");
}

// Accepts both number kinds; integers beyond 2^53 may be rounded to the nearest double.
double Value::asNumber() const {
    if (auto* i = std::get_if<int64_t>(&m_storage)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&m_storage)) return *d;
    mismatch(*this, "number");
}

// Like the array, map and reference accessors, returns a reference into this value's storage,
// valid only while the value lives and is not reassigned.
const std::string& Value::asString() const {
    if (auto* s = std::get_if<std::string>(&m_storage)) return *s;
    mismatch(*this, "string");
}

const ValueArray& Value::asArray() const {
    if (auto* a = std::get_if<ValueArray>(&m_storage)) return *a;
    mismatch(*this, "array");
}

const ValueMap& Value::asMap() const {
    if (auto* m = std::get_if<ValueMap>(&m_storage)) return *m;
    mismatch(*this, "map");
}

const Reference& Value::asReference() const {
    if (auto* r = std::get_if<Reference>(&m_storage)) return *r;
    mismatch(*this, "reference");
}

// Null is a valid "no object" here, and a component stands for the object it sits on. The reverse
// does not hold: asComponent rejects an object, as it could not tell which component is meant.
GameObject* Value::asObject() const {
    if (isNull()) return nullptr;
    if (auto* o = std::get_if<GameObject*>(&m_storage)) return *o;
    if (auto* c = std::get_if<Component*>(&m_storage)) return *c ? &(*c)->gameObject() : nullptr;
    mismatch(*this, "object");
}

Component* Value::asComponent() const {
    if (isNull()) return nullptr;
    if (auto* c = std::get_if<Component*>(&m_storage)) return *c;
    mismatch(*this, "component");
}

std::shared_ptr<Asset> Value::asAsset() const {
    if (isNull()) return nullptr;
    if (auto* a = std::get_if<std::shared_ptr<Asset>>(&m_storage)) return *a;
    mismatch(*this, "asset");
}

nlohmann::json Value::toJson() const {
    using nlohmann::json;
    struct Visitor {
        json operator()(std::monostate) const { return nullptr; }
        json operator()(bool b) const { return b; }
        json operator()(int64_t i) const { return i; }
        json operator()(double d) const {
            // JSON has no infinity or NaN, so these are written as text such as "inf" or "nan" and
            // read back as strings.
            if (!std::isfinite(d)) return fmt::format("{}", d);
            return d;
        }
        json operator()(const std::string& s) const { return s; }
        json operator()(const ValueArray& a) const {
            json out = json::array();
            for (const Value& v : a) out.push_back(v.toJson());
            return out;
        }
        json operator()(const ValueMap& m) const {
            json out = json::object();
            for (const auto& [k, v] : m) out[k] = v.toJson();
            return out;
        }
        json operator()(GameObject* o) const { return o ? json(o->path()) : json(nullptr); }
        json operator()(Component* c) const {
            // A Transform on an object with the path "Canvas/Next" becomes
            // "Canvas/Next:Transform".
            return c ? json(c->gameObject().path() + ":" + std::string(c->type().name)) : json(nullptr);
        }
        json operator()(const std::shared_ptr<Asset>& a) const { return a ? json(a->path()) : json(nullptr); }
        // Writes the same single-key form that fromJson recognizes, so references survive a round
        // trip.
        json operator()(const Reference& r) const {
            switch (r.kind) {
                case Reference::Kind::Object: return json{{"ref", r.path}};
                case Reference::Kind::Template: return json{{"template", r.path}};
                case Reference::Kind::Asset: return json{{"asset", r.path}};
            }
            return nullptr;
        }
    };
    return std::visit(Visitor{}, m_storage);
}

Value Value::fromJson(const nlohmann::json& json) { return fromJson(json, 0); }

Value Value::fromJson(const nlohmann::json& json, int depth) {
    // Bounds the recursion so that deeply nested input ends in an error and not in a stack
    // overflow. The outermost value has depth 0, and a value at exactly kMaxNesting is still
    // accepted.
    if (depth > kMaxNesting) throw ValueError(fmt::format("nested deeper than {} levels", kMaxNesting));
    switch (json.type()) {
        case nlohmann::json::value_t::null: return Value();
        case nlohmann::json::value_t::boolean: return Value(json.get<bool>());
        case nlohmann::json::value_t::number_integer: return Value(json.get<int64_t>());
        // The JSON parser delivers non-negative integers as unsigned, so ordinary numbers such as
        // 5 arrive here. From 2^63 up they no longer fit int64_t and become floats, which
        // asInteger then refuses.
        case nlohmann::json::value_t::number_unsigned: {
            const auto u = json.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<int64_t>(u));
        }
        case nlohmann::json::value_t::number_float: return Value(json.get<double>());
        case nlohmann::json::value_t::string: return Value(json.get<std::string>());
        case nlohmann::json::value_t::array: {
            ValueArray out;
            out.reserve(json.size());
            for (const auto& item : json) out.push_back(fromJson(item, depth + 1));
            return Value(std::move(out));
        }
        case nlohmann::json::value_t::object: {
            // Only a lone key with a string value makes a reference. {"ref": 5} and {"ref": "a",
            // "x": 1} stay maps, as does an object with any other single key.
            if (json.size() == 1) {
                const std::string& key = json.begin().key();
                const nlohmann::json& item = json.begin().value();
                if (item.is_string()) {
                    if (key == "ref") return Value(Reference{Reference::Kind::Object, item.get<std::string>()});
                    if (key == "template") return Value(Reference{Reference::Kind::Template, item.get<std::string>()});
                    if (key == "asset") return Value(Reference{Reference::Kind::Asset, item.get<std::string>()});
                }
            }
            ValueMap out;
            for (auto it = json.begin(); it != json.end(); ++it) out.emplace(it.key(), fromJson(it.value(), depth + 1));
            return Value(std::move(out));
        }
        // Reached for the library's binary and discarded kinds, which have no counterpart in
        // Value.
        default: throw ValueError("unsupported JSON value");
    }
}

bool operator==(const Value& a, const Value& b) {
    // Numbers compare by value across kinds, so integer 1 equals float 1.0. Otherwise both sides
    // must hold the same kind, and objects, components and assets are equal only when they are the
    // same instance.
    if (a.isNumber() && b.isNumber()) return a.asNumber() == b.asNumber();
    return a.m_storage == b.m_storage;
}

}  // namespace engine
