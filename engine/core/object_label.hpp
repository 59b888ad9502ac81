#pragma once
// The name or the tag of a scene object. It reads like a string; setting it
// tells the engine, whose index of names and tags lets a find by name or by
// tag look only at the objects that carry it (object_index.hpp).

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

class GameObject;

class ObjectLabel {
public:
    enum class Kind { Name, Tag };

    ObjectLabel(GameObject& owner, Kind kind, std::string value = {})
        : m_owner(owner), m_kind(kind), m_value(std::move(value)) {}
    ObjectLabel(const ObjectLabel&) = delete;
    /// Takes the other label's text; each stays with its own object.
    ObjectLabel& operator=(const ObjectLabel& other) { return *this = other.m_value; }
    ObjectLabel& operator=(std::string value);
    ObjectLabel& operator+=(std::string_view more) { return *this = m_value + std::string(more); }
    void clear() { *this = std::string(); }

    const std::string& str() const { return m_value; }
    operator const std::string&() const { return m_value; }
    operator std::string_view() const { return m_value; }

    bool empty() const { return m_value.empty(); }
    std::size_t size() const { return m_value.size(); }
    const char* c_str() const { return m_value.c_str(); }
    bool starts_with(std::string_view prefix) const { return m_value.starts_with(prefix); }
    bool ends_with(std::string_view suffix) const { return m_value.ends_with(suffix); }
    std::size_t find(std::string_view part, std::size_t from = 0) const { return m_value.find(part, from); }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return m_value.substr(from, count);
    }

    friend bool operator==(const ObjectLabel& a, const ObjectLabel& b) { return a.m_value == b.m_value; }
    friend bool operator==(const ObjectLabel& a, std::string_view b) { return a.m_value == b; }
    friend std::strong_ordering operator<=>(const ObjectLabel& a, std::string_view b) { return a.m_value <=> b; }
    friend std::string operator+(const ObjectLabel& a, std::string_view b) { return a.m_value + std::string(b); }
    friend std::string operator+(std::string_view a, const ObjectLabel& b) { return std::string(a) + b.m_value; }
    friend std::string operator+(const ObjectLabel& a, const ObjectLabel& b) { return a.m_value + b.m_value; }

private:
    GameObject& m_owner;
    Kind m_kind;
    std::string m_value;
};

std::ostream& operator<<(std::ostream& out, const ObjectLabel& label);

}  // namespace engine

template <>
struct fmt::formatter<engine::ObjectLabel> : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(const engine::ObjectLabel& label, FormatContext& context) const {
        return fmt::formatter<std::string_view>::format(std::string_view(label), context);
    }
};
