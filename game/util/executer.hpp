#pragma once
// Runs an action later: after a delay in game seconds, or as soon as a
// condition holds. The action is a callback, or a public operation of the
// target behaviour named by text. Each scheduled action is a timed sequence
// on the target behaviour, so it is cancelled with it (deactivation,
// destruction) and can be stopped by its InvokeId. An Executer may outlive
// its target (kept across a scene load): it holds it weakly, and once the
// target is destroyed scheduling and stopping do nothing.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/value.hpp"

namespace game {

struct InvokeId {
    /// The timed sequence started by the scheduling call that returned this id.
    engine::RoutineHandle sequence;
};

class ExecuterError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Executer {
public:
    /// The parameters are shared: the caller may still change them until the action runs.
    using Parameters = std::shared_ptr<engine::ValueArray>;
    using Callback = std::function<void(engine::ValueArray&)>;
    using Condition = std::function<bool()>;

    explicit Executer(engine::Component* script);

    /// The target: operations named by text are looked up on its type.
    engine::Ref<engine::Component> script;
    /// The same object when it is a behaviour (timed sequences run on it), otherwise null.
    engine::Ref<engine::Behaviour> script_behaviour;

    /// An empty id (nothing scheduled) once the target is destroyed.
    InvokeId DelayExecute(float DelayInSeconds, Callback lambda, Parameters parameters);
    /// Nullopt (and nothing scheduled) when the target has no public operation of that name
    /// or has been destroyed.
    std::optional<InvokeId> DelayExecute(float DelayInSeconds, std::string_view methodName, Parameters parameters);
    std::optional<InvokeId> ConditionExecute(Condition condition, std::string_view methodName, Parameters parameters);
    InvokeId ConditionExecute(Condition condition, Callback lambda, Parameters parameters);
    /// The action never runs; stopping a finished action does nothing.
    void StopExecute(InvokeId id);

private:
    /// The behaviour to run on; null when it has been destroyed. Throws when the target never was one.
    engine::Behaviour* liveBehaviour() const;
    bool m_targetIsBehaviour = false;
};

}  // namespace game
