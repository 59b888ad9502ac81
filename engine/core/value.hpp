#pragma once
// A loosely typed value: what scene files hold, what the scenario runner reads
// and writes, what deferred calls and remote calls pass as arguments. Numbers
// convert freely between integer and float; everything else must match.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Component;
class Asset;

/// A reference written in a data file and not yet resolved against a scene:
/// an object path, a template name or an asset path.
struct Reference {
    enum class Kind { Object, Template, Asset };
    Kind kind = Kind::Object;
    std::string path;
    friend bool operator==(const Reference&, const Reference&) = default;
};

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, ValueArray, ValueMap,
                                 GameObject*, Component*, std::shared_ptr<Asset>, Reference>;

    Value() = default;
    Value(bool b) : m_storage(b) {}
    Value(int i) : m_storage(static_cast<int64_t>(i)) {}
    Value(int64_t i) : m_storage(i) {}
    Value(float f) : m_storage(static_cast<double>(f)) {}
    Value(double d) : m_storage(d) {}
    Value(const char* s) : m_storage(std::string(s)) {}
    Value(std::string s) : m_storage(std::move(s)) {}
    Value(ValueArray a) : m_storage(std::move(a)) {}
    Value(ValueMap m) : m_storage(std::move(m)) {}
    Value(GameObject* o) : m_storage(o) {}
    Value(Component* c) : m_storage(c) {}
    Value(std::shared_ptr<Asset> a) : m_storage(std::move(a)) {}
    Value(Reference r) : m_storage(std::move(r)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_storage); }
    bool isBool() const { return std::holds_alternative<bool>(m_storage); }
    bool isNumber() const { return std::holds_alternative<int64_t>(m_storage) || std::holds_alternative<double>(m_storage); }
    bool isInteger() const { return std::holds_alternative<int64_t>(m_storage); }
    bool isString() const { return std::holds_alternative<std::string>(m_storage); }
    bool isArray() const { return std::holds_alternative<ValueArray>(m_storage); }
    bool isMap() const { return std::holds_alternative<ValueMap>(m_storage); }
    bool isReference() const { return std::holds_alternative<Reference>(m_storage); }

    /// Accessors throw ValueError naming the expected and the actual kind.
    bool asBool() const;
    int64_t asInteger() const;  // a float with no fraction is accepted
    double asNumber() const;
    const std::string& asString() const;
    const ValueArray& asArray() const;
    const ValueMap& asMap() const;
    const Reference& asReference() const;
    GameObject* asObject() const;       // null stays null
    Component* asComponent() const;     // null stays null
    std::shared_ptr<Asset> asAsset() const;

    const Storage& storage() const { return m_storage; }
    std::string kindName() const;

    /// JSON text of the value, as the scenario runner prints it. Objects and
    /// components print as their path in the scene.
    nlohmann::json toJson() const;
    /// Plain JSON only: null, bool, numbers, strings, arrays, objects. An
    /// object {"ref": "A/B"}, {"template": "x"} or {"asset": "y"} becomes a Reference.
    /// Arrays and objects nested deeper than kMaxNesting are a ValueError, so
    /// that hostile input cannot exhaust the stack.
    static Value fromJson(const nlohmann::json& json);
    static constexpr int kMaxNesting = 100;

    friend bool operator==(const Value& a, const Value& b);

private:
    static Value fromJson(const nlohmann::json& json, int depth);

    Storage m_storage;
};

class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
