/*
 * Handles the enabled switch of a behaviour and its timed sequences, handing the work to the
 * engine. Switching changes the flag first and sends callbacks only when the object is active and
 * fully built. Otherwise the engine reads the flag later, when the object is activated.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_builder.hpp"

namespace engine {

void Behaviour::reflect(TypeBuilder<Behaviour>& t) {
    t.property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && gameObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!gameObject().activeInHierarchy() || gameObject().m_building || m_destroyed) return;
    if (enabled) {
        engine().enterActive(*this);
    } else if (m_onEnableSent) {
        // Cleared before the call, so that a nested setEnabled or a later teardown does not send
        // onDisable a second time for the same onEnable.
        m_onEnableSent = false;
        engine().guarded(*this, "onDisable", [this] { onDisable(); });
    }
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    Engine& e = engine();
    if (!gameObject().activeInHierarchy() || m_destroyed) {
        // An inactive object cannot run timed sequences.
        log::warning("a timed sequence was started on inactive object {}; it will not run", gameObject().path());
        // The caller gets an empty handle, and the routine is dropped without running its first
        // part.
        return {};
    }
    return e.routines().start(*this, std::move(routine), e.time().time, e.time().frameCount);
}

void Behaviour::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }

void Behaviour::stopAllRoutines() { engine().routines().stopAllOf(*this); }

}  // namespace engine
