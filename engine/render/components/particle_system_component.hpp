#pragma once
// ParticleSystem: an emitter of billboards (tyre smoke, exhaust flames,
// crash sparks) at its object, emitting along the object's forward (+Z).
// Particles live in world space: once out they no longer follow the object.
// The RenderSystem simulates and draws it each frame while it is live
// (enabled, on an active object), in game time (a paused game freezes it).
//
// States (see render/particle_system.hpp): Play() starts emitting at the
// settings' rate, Stop() ends emission while the particles out live on,
// Emit(n) adds a burst in any state. Becoming live plays it when
// playOnAwake is set; stopping being live stops it and clears its particles.
//
// Scene-file fields: preset ("TyreSmoke", "ExhaustFlame", "CrashSparks"),
// playOnAwake, emissionRate, enabled. Scripts also read isPlaying,
// isEmitting and particleCount, and call Play, Stop, Emit and Clear.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_scene.hpp"

namespace engine::render {

class SceneSync;

class ParticleSystemComponent final : public Reflected<ParticleSystemComponent, Component> {
public:
    static constexpr const char* kTypeName = "ParticleSystem";
    static void reflect(TypeBuilder<ParticleSystemComponent>& t);

    ParticleSystemComponent() = default;
    ~ParticleSystemComponent() override;

    /// The look the settings came from; "" for the generic settings. Setting
    /// a preset replaces the settings (particles already out keep going).
    /// Throws std::invalid_argument, listing the presets, for an unknown name.
    const std::string& preset() const { return m_preset; }
    void setPreset(std::string preset);
    /// Particles per second while emitting, ≥ 0.
    float emissionRate() const;
    void setEmissionRate(float perSecond);
    /// The simulation's settings, for code that tunes a preset (smoke colour
    /// per surface).
    ParticleSettings& settings() { return system().settings(); }

    bool enabled = true;
    bool playOnAwake = true;

    void Play();
    void Stop();
    /// A burst of `count` particles at the object's current pose (≤ 0 does nothing).
    void Emit(int count);
    /// Removes every particle out.
    void Clear();
    bool isPlaying() const { return m_system && m_system->isPlaying(); }
    bool isEmitting() const { return m_system && m_system->isEmitting(); }
    /// Particles alive now.
    int particleCount() const { return m_system ? static_cast<int>(m_system->particles().size()) : 0; }

    /// The simulation, made on first use.
    ParticleSystem& system();

private:
    friend class SceneSync;

    /// The render scene drawing the particles while the system is live,
    /// kept by the RenderSystem; null while not drawn.
    struct Binding {
        std::shared_ptr<RenderScene> scene;
    };

    std::string m_preset;
    std::shared_ptr<ParticleSystem> m_system;
    Binding m_binding;
};

}  // namespace engine::render
