/*
 * Keeps one table for names and one for tags, each mapping a label to the objects that carry it.
 * Objects store their own position in both lists, and insert and erase must keep those slots in
 * step with the lists. A relabelling is reported after the change, with the old text passed in,
 * since the object then knows only its new label.
 */
#include "engine/core/object_index.hpp"

#include "engine/core/game_object.hpp"

namespace engine {
namespace {

const std::string& labelOf(const GameObject& object, ObjectLabel::Kind kind) {
    return kind == ObjectLabel::Kind::Name ? object.name.str() : object.tag.str();
}

}  // namespace

void ObjectIndex::added(GameObject& object) {
    insert(ObjectLabel::Kind::Name, object.name, object);
    insert(ObjectLabel::Kind::Tag, object.tag, object);
}

void ObjectIndex::removed(GameObject& object) {
    erase(ObjectLabel::Kind::Name, object.name, object);
    erase(ObjectLabel::Kind::Tag, object.tag, object);
}

void ObjectIndex::relabelled(GameObject& object, ObjectLabel::Kind kind, const std::string& previous) {
    erase(kind, previous, object);
    insert(kind, labelOf(object, kind), object);
}

// The result is the live list, so it changes as objects are added, removed or relabelled.
const std::vector<GameObject*>& ObjectIndex::lookup(ObjectLabel::Kind kind, std::string_view label) const {
    static const std::vector<GameObject*> kNone;
    const Table& t = m_tables[static_cast<std::size_t>(kind)];
    const auto it = t.find(label);
    return it == t.end() ? kNone : it->second;
}

// Each object remembers where it stands in its two lists, so that leaving
// one costs the same however many objects share the label (most share the
// empty tag).
void ObjectIndex::insert(ObjectLabel::Kind kind, const std::string& label, GameObject& object) {
    std::vector<GameObject*>& list = table(kind)[label];
    object.m_indexSlots[static_cast<std::size_t>(kind)] = list.size();
    list.push_back(&object);
}

void ObjectIndex::erase(ObjectLabel::Kind kind, std::string_view label, GameObject& object) {
    Table& t = table(kind);
    const auto it = t.find(label);
    if (it == t.end()) return;
    std::vector<GameObject*>& list = it->second;
    const std::size_t k = static_cast<std::size_t>(kind);
    const std::size_t slot = object.m_indexSlots[k];
    // An object that isn't at its recorded slot leaves the list untouched.
    if (slot >= list.size() || list[slot] != &object) return;
    // The last entry fills the gap: removing A from A, B, C leaves C, B, with C now at slot 0.
    list[slot] = list.back();
    list[slot]->m_indexSlots[k] = slot;
    list.pop_back();
    if (list.empty()) t.erase(it);
}

}  // namespace engine
