#pragma once
// A renderer's materials, one per sub-mesh. They start out shared with other
// renderers; asking for an own copy clones the shared material once, so that
// changing one car's paint leaves the other cars alone.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/material.hpp"

namespace engine::render {

class MaterialSlots {
public:
    MaterialSlots() = default;
    explicit MaterialSlots(std::vector<std::shared_ptr<Material>> shared);

    std::size_t size() const { return m_materials.size(); }
    /// The material drawn in slot i (shared or own copy); null when unset.
    const std::shared_ptr<Material>& get(std::size_t slot) const;
    const std::vector<std::shared_ptr<Material>>& all() const { return m_materials; }

    /// Replaces slot i's material with a shared one (drops any own copy).
    void setShared(std::size_t slot, std::shared_ptr<Material> material);
    void setAllShared(std::vector<std::shared_ptr<Material>> shared);
    /// This renderer's own copy of slot i, cloned on first use. Null when the
    /// slot is past the end or unset.
    std::shared_ptr<Material> own(std::size_t slot);
    bool isOwn(std::size_t slot) const;

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_own;
};

}  // namespace engine::render
