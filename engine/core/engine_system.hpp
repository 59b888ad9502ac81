#pragma once
// A subsystem the frame loop drives besides the behaviours: physics, audio,
// rendering. Systems are called in the order they were added.

namespace engine {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Once the frame's input is in, before any behaviour runs: a system that
    /// takes over the screen takes its keys here.
    virtual void frameBegin(Engine& /*engine*/) {}
    /// After every behaviour's fixedUpdate of this physics step.
    virtual void fixedStep(Engine& /*engine*/) {}
    /// After the frame's updates, timed sequences and late updates.
    virtual void frame(Engine& /*engine*/) {}
    /// Before the objects of the current scene are destroyed by a scene load.
    virtual void sceneUnloading(Engine& /*engine*/) {}
};

}  // namespace engine
