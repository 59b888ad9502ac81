#pragma once
// A behaviour is the game's code on a scene object. The engine calls:
//   awake()          once, when the object is first active after creation;
//   onEnable()       each time it becomes enabled and active;
//   start()          once, before its first update, after every object of its
//                    scene (or template copy) exists;
//   fixedUpdate()    every physics step (0.02 s of game time);
//   update(dt)       every frame, dt = scaled frame time in seconds;
//   lateUpdate(dt)   every frame after all updates and timed sequences;
//   onDisable()      when disabled or deactivated; onDestroy() when destroyed;
//   onCollisionEnter / onTriggerEnter when the physics reports a contact.

#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Behaviour : public Reflected<Behaviour, Component> {
public:
    static constexpr const char* kTypeName = "Behaviour";
    static void reflect(TypeBuilder<Behaviour>& t);
    /// Lets the reflection table see which frame calls a type overrides.
    using FrameCallsBase = Behaviour;

    Behaviour() = default;
    ~Behaviour() override = default;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a timed sequence owned by this behaviour: it runs to its first
    /// wait at once and ends with the behaviour's object.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onTriggerEnter(Component& /*otherCollider*/) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableSent = false;
    bool m_destroyed = false;
    /// The FramePhase bits the engine calls this behaviour in; set when it wakes.
    unsigned m_framePhases = 0;
};

}  // namespace engine
