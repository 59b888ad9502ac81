/*
 * Compares two objects by the rank of their scene, then lifts both to the level where their
 * ancestors share a parent and compares the ordinals there, so no scene has to be walked.
 */
#include "engine/core/scene_order.hpp"

#include <cstddef>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

int sceneRank(Engine& engine, const GameObject& object) {
    if (&object.scene() == &engine.activeScene()) return 0;
    if (&object.scene() == &engine.persistentScene()) return 1;
    return 2;
}

std::size_t depthOf(const GameObject& object) {
    std::size_t depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

bool precedesInSceneOrder(Engine& engine, const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    const int rankA = sceneRank(engine, a);
    const int rankB = sceneRank(engine, b);
    if (rankA != rankB) return rankA < rankB;
    const std::size_t depthA = depthOf(a);
    const std::size_t depthB = depthOf(b);
    const GameObject* x = &a;
    const GameObject* y = &b;
    // At most one of these loops runs, lifting the deeper object: with depths 3 and 1, x climbs
    // two parents.
    for (std::size_t d = depthA; d > depthB; --d) x = x->parent();
    for (std::size_t d = depthB; d > depthA; --d) y = y->parent();
    if (x == y) return depthA < depthB;  // one is the other's ancestor, which comes first
    // Stops at the roots at the latest, where both parents are null, so two roots are ordered by
    // their own ordinals.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->m_siblingOrdinal < y->m_siblingOrdinal;
}

}  // namespace engine
