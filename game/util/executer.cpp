/*
 * Packs an action with its parameters into a coroutine that waits for a delay or a condition, and
 * starts it on the target behaviour. An operation given by name is resolved when it is scheduled
 * and wrapped as a callback, so both forms share the same two coroutines. Scheduling goes through
 * `liveBehaviour` first, which tells a target that never was a behaviour from one that has since
 * been destroyed.
 */
#include "game/util/executer.hpp"

#include "engine/core/type_info.hpp"

namespace game {
namespace {

// The arguments are taken by value because the coroutine outlives the call that made it;
// references would dangle once it suspends.
engine::Routine afterDelay(float seconds, Executer::Callback action, Executer::Parameters parameters) {
    co_await engine::WaitForSeconds{seconds};
    action(*parameters);
}

engine::Routine afterCondition(Executer::Condition condition, Executer::Callback action,
                               Executer::Parameters parameters) {
    co_await engine::WaitUntil{std::move(condition)};
    action(*parameters);
}

// Holds the target by raw pointer, which relies on the sequence running on that same object and
// being cancelled with it. Static operations get no instance.
Executer::Callback invokeByName(engine::Component* script, const engine::MethodInfo* method) {
    return [script, method](engine::ValueArray& parameters) {
        method->invoke(method->isStatic ? nullptr : script, parameters);
    };
}

// The coroutines dereference the pointer without a test, so null becomes an empty array here.
Executer::Parameters orEmpty(Executer::Parameters parameters) {
    return parameters ? std::move(parameters) : std::make_shared<engine::ValueArray>();
}

}  // namespace

// The flag is initialised from `script_behaviour`, so it must stay declared after it. A null
// target counts as not being a behaviour.
Executer::Executer(engine::Component* target)
    : script(target),
      script_behaviour(dynamic_cast<engine::Behaviour*>(target)),
      m_targetIsBehaviour(script_behaviour.get() != nullptr) {}

engine::Behaviour* Executer::liveBehaviour() const {
    // The weak reference alone would be null in both cases; the flag remembers what the target was
    // at construction.
    if (!m_targetIsBehaviour) throw ExecuterError("the target of an Executer must be a behaviour");
    return script_behaviour.get();
}

InvokeId Executer::DelayExecute(float DelayInSeconds, Callback lambda, Parameters parameters) {
    engine::Behaviour* target = liveBehaviour();
    if (!target) return {};
    return {target->startRoutine(afterDelay(DelayInSeconds, std::move(lambda), orEmpty(std::move(parameters))))};
}

std::optional<InvokeId> Executer::DelayExecute(float DelayInSeconds, std::string_view methodName,
                                               Parameters parameters) {
    engine::Behaviour* target = liveBehaviour();
    if (!target) return std::nullopt;
    // Looked up before anything starts, so an unknown name is reported to the caller at once and
    // not after the delay.
    const engine::MethodInfo* method = target->type().findMethod(methodName);
    if (!method) return std::nullopt;
    return InvokeId{target->startRoutine(
        afterDelay(DelayInSeconds, invokeByName(target, method), orEmpty(std::move(parameters))))};
}

std::optional<InvokeId> Executer::ConditionExecute(Condition condition, std::string_view methodName,
                                                   Parameters parameters) {
    engine::Behaviour* target = liveBehaviour();
    if (!target) return std::nullopt;
    const engine::MethodInfo* method = target->type().findMethod(methodName);
    if (!method) return std::nullopt;
    return InvokeId{target->startRoutine(
        afterCondition(std::move(condition), invokeByName(target, method), orEmpty(std::move(parameters))))};
}

InvokeId Executer::ConditionExecute(Condition condition, Callback lambda, Parameters parameters) {
    engine::Behaviour* target = liveBehaviour();
    if (!target) return {};
    return {target->startRoutine(afterCondition(std::move(condition), std::move(lambda), orEmpty(std::move(parameters))))};
}

void Executer::StopExecute(InvokeId id) {
    // Reads the reference directly and not through `liveBehaviour`, so stopping does not throw
    // even when the target never was a behaviour.
    if (engine::Behaviour* target = script_behaviour.get()) target->stopRoutine(id.sequence);
}

}  // namespace game
