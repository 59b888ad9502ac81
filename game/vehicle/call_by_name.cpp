/*
 * Resolves an operation name against runtime type information and invokes the match. callByName
 * tries the target's own type first and then falls back to behaviourOffering, which walks the
 * object's components in order and skips those that are not live behaviours.
 */
#include "game/vehicle/call_by_name.hpp"

#include "engine/core/type_info.hpp"

namespace game {

engine::Behaviour* behaviourOffering(const engine::GameObject& object, std::string_view operation) {
    for (const auto& component : object.components()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
        if (behaviour && behaviour->alive() && behaviour->type().findMethod(operation)) return behaviour;
    }
    return nullptr;
}

bool callByName(engine::Behaviour& target, std::string_view operation) {
    engine::Behaviour* receiver =
        target.type().findMethod(operation) ? &target : behaviourOffering(target.gameObject(), operation);
    if (!receiver) return false;
    // The lookup cannot come back null here, since either branch above chose the receiver by the
    // same test.
    receiver->type().findMethod(operation)->invoke(receiver, {});
    return true;
}

}  // namespace game
