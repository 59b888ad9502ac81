/*
 * Keeps parameters in a map by name; GetFloat uses find rather than indexing, so reading an
 * unknown name adds no entry.
 */
#include "game/vehicle/animator.hpp"

namespace game {

void Animator::reflect(engine::TypeBuilder<Animator>& t) {
    t.method("SetFloat", &Animator::SetFloat).method("GetFloat", &Animator::GetFloat);
}

float Animator::GetFloat(std::string name) const {
    const auto found = m_floats.find(name);
    return found == m_floats.end() ? 0.0f : found->second;
}

}  // namespace game
