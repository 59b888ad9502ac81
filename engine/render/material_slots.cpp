/*
 * Keeps a list of materials and a parallel list of flags telling which of them are private copies.
 * Both lists must stay the same length, so each change of size touches both.
 */
#include "engine/render/material_slots.hpp"

namespace engine::render {
namespace {
// get returns a reference, so an out-of-range slot needs a null pointer that outlives the call.
const std::shared_ptr<Material> kNone;
}

MaterialSlots::MaterialSlots(std::vector<std::shared_ptr<Material>> shared) { setAllShared(std::move(shared)); }

const std::shared_ptr<Material>& MaterialSlots::get(std::size_t slot) const {
    return slot < m_materials.size() ? m_materials[slot] : kNone;
}

void MaterialSlots::setShared(std::size_t slot, std::shared_ptr<Material> material) {
    if (slot >= m_materials.size()) {
        // Growing past the end leaves the slots in between null.
        m_materials.resize(slot + 1);
        m_own.resize(slot + 1, false);
    }
    m_materials[slot] = std::move(material);
    m_own[slot] = false;
}

void MaterialSlots::setAllShared(std::vector<std::shared_ptr<Material>> shared) {
    m_materials = std::move(shared);
    m_own.assign(m_materials.size(), false);
}

std::shared_ptr<Material> MaterialSlots::own(std::size_t slot) {
    if (slot >= m_materials.size() || !m_materials[slot]) return nullptr;
    if (!m_own[slot]) {
        // Later calls return this same copy, so earlier edits are kept.
        m_materials[slot] = std::make_shared<Material>(*m_materials[slot]);
        m_own[slot] = true;
    }
    return m_materials[slot];
}

bool MaterialSlots::isOwn(std::size_t slot) const { return slot < m_own.size() && m_own[slot]; }

}  // namespace engine::render
