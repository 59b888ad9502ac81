#pragma once
// The engine's scene objects by name and by tag, kept as objects are
// created, renamed, retagged and destroyed, so that a find by name or tag
// looks only at the objects carrying it instead of walking every scene.
// Each list holds the objects of every scene in no particular order: the
// finds keep to the engine's two scenes, skip inactive objects and those
// marked for destruction, and choose in scene order (scene_order.hpp).

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object_label.hpp"

namespace engine {

class ObjectIndex {
public:
    ObjectIndex() = default;
    ObjectIndex(const ObjectIndex&) = delete;
    ObjectIndex& operator=(const ObjectIndex&) = delete;

    /// A new object, under its current name and tag.
    void added(GameObject& object);
    /// An object is being destroyed.
    void removed(GameObject& object);
    /// The object's name or tag changed from `previous` to its current one.
    void relabelled(GameObject& object, ObjectLabel::Kind kind, const std::string& previous);

    /// The objects whose name (or tag) is `label`; empty when none.
    const std::vector<GameObject*>& named(std::string_view label) const { return lookup(ObjectLabel::Kind::Name, label); }
    const std::vector<GameObject*>& tagged(std::string_view label) const { return lookup(ObjectLabel::Kind::Tag, label); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Table = std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>>;

    const std::vector<GameObject*>& lookup(ObjectLabel::Kind kind, std::string_view label) const;
    void insert(ObjectLabel::Kind kind, const std::string& label, GameObject& object);
    void erase(ObjectLabel::Kind kind, std::string_view label, GameObject& object);
    Table& table(ObjectLabel::Kind kind) { return m_tables[static_cast<std::size_t>(kind)]; }

    std::array<Table, 2> m_tables;
};

}  // namespace engine
