#pragma once
// The room client's networked objects: which local object stands for which
// view, so that a relayed call reaches the same object on every device.

#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/net/protocol.hpp"

namespace engine::net {

class ClientViews {
public:
    void add(ViewId id, GameObject& object);
    /// The live object of a view, or null.
    GameObject* find(ViewId id) const;
    /// The view of `object` or of the nearest parent that has one.
    std::optional<ViewId> viewOf(const GameObject& object) const;
    /// Forgets the views of `owner` and returns their objects that still live.
    std::vector<GameObject*> takeOwnedBy(std::uint32_t owner);
    void remove(ViewId id);
    void clear() { m_views.clear(); }
    std::size_t size() const { return m_views.size(); }

private:
    struct Entry {
        ViewId id;
        Ref<GameObject> object;
    };
    std::vector<Entry> m_views;
};

}  // namespace engine::net
