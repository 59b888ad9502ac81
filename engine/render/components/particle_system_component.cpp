/*
 * Puts a particle simulation behind a component that scene files and scripts can drive. The
 * simulation is made when a call first needs to change it; reads, Stop and Clear do without it, so
 * an emitter nobody used holds none. Presets and the emission rate write to the same settings
 * object, so the later call wins: a rate set before a preset is lost.
 */
#include "engine/render/components/particle_system_component.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_presets.hpp"

namespace engine::render {
namespace {

// The order here is the order in which setPreset's error lists the names. The size must match the
// entries, since a spare one would hold null pointers.
const std::array<std::pair<const char*, ParticleSettings (*)()>, 4> kPresets{{
    {"TyreSmoke", tyreSmoke},
    {"ExhaustFlame", exhaustFlame},
    {"CrashSparks", crashSparks},
    {"Snowfall", snowfall},
}};

// FNV-1a: a seed that differs between emitters (each wheel's smoke) and is
// the same on every run.
std::uint32_t seedFor(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and flip
        // the upper 24 bits too, so seeds would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

void ParticleSystemComponent::reflect(TypeBuilder<ParticleSystemComponent>& t) {
    t.property("preset", &ParticleSystemComponent::preset, &ParticleSystemComponent::setPreset)
        .property("emissionRate", &ParticleSystemComponent::emissionRate, &ParticleSystemComponent::setEmissionRate)
        .field("enabled", &ParticleSystemComponent::enabled)
        .field("playOnAwake", &ParticleSystemComponent::playOnAwake)
        .property("isPlaying", &ParticleSystemComponent::isPlaying)
        .property("isEmitting", &ParticleSystemComponent::isEmitting)
        .property("particleCount", &ParticleSystemComponent::particleCount)
        .method("Play", &ParticleSystemComponent::Play)
        .method("Stop", &ParticleSystemComponent::Stop)
        .method("Emit", &ParticleSystemComponent::Emit)
        .method("Clear", &ParticleSystemComponent::Clear);
}

ParticleSystemComponent::~ParticleSystemComponent() {
    // Runs before the members are destroyed, so m_system still owns the pointer handed to the
    // scene.
    if (m_binding.scene) m_binding.scene->removeParticles(m_system.get());
}

ParticleSystem& ParticleSystemComponent::system() {
    // The seed is fixed by the object's path at this first call; a later rename does not reseed.
    if (!m_system) m_system = std::make_shared<ParticleSystem>(ParticleSettings{}, seedFor(gameObject().path()));
    return *m_system;
}

void ParticleSystemComponent::setPreset(std::string preset) {
    if (preset.empty()) {
        system().settings() = ParticleSettings{};
        m_preset.clear();
        return;
    }
    std::string known;
    for (const auto& [name, make] : kPresets) {
        if (preset == name) {
            system().settings() = make();
            m_preset = std::move(preset);
            return;
        }
        known += known.empty() ? name : std::string(", ") + name;
    }
    // Reached before anything was changed, so the old preset and settings stay in force.
    throw std::invalid_argument("no particle preset \"" + preset + "\" (there are " + known + ")");
}

float ParticleSystemComponent::emissionRate() const {
    return m_system ? m_system->settings().emissionRate : ParticleSettings{}.emissionRate;
}

void ParticleSystemComponent::setEmissionRate(float perSecond) {
    // NaN and infinity leave the rate as it was, while a negative such as -5 becomes 0.
    if (!std::isfinite(perSecond)) return;
    system().settings().emissionRate = std::max(perSecond, 0.0f);
}

void ParticleSystemComponent::Play() { system().play(); }

void ParticleSystemComponent::Stop() {
    if (m_system) m_system->stop();
}

void ParticleSystemComponent::Emit(int count) {
    // Must precede the cast below, where -1 would turn into a huge unsigned count.
    if (count <= 0) return;
    ParticleSystem& particles = system();
    particles.setEmitterTransform(transform().localToWorld());
    particles.emit(static_cast<std::size_t>(count));
}

void ParticleSystemComponent::Clear() {
    if (m_system) m_system->clear();
}

}  // namespace engine::render
