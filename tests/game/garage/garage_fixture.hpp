#pragma once
// The real garage scene on a headless engine (physics, no drawing, no audio
// device) with a saved state in memory: what a player's first visit sees.

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/garage/menu_new.hpp"

namespace game::testing {

/// A saved state that has seen the garage before and holds `cash`.
std::function<void(engine::PrefsStore&)> returningPlayer(int cash);

class GarageFixture {
public:
    /// `prepare` writes the saved state before the garage opens.
    explicit GarageFixture(const std::function<void(engine::PrefsStore&)>& prepare = {});
    ~GarageFixture();

    engine::Engine& engine() { return *m_engine; }
    engine::PrefsStore& prefs() { return *m_store; }
    engine::ui::UiSystem& ui() { return *m_ui; }
    MenuNew& menu();
    /// The car on the spawn point.
    Car& car();
    /// Frames of 0.02 s, one physics step each.
    void step(int frames = 1);
    /// A key (or pad button) down for one frame, then up for one.
    void tap(engine::Key key);
    /// Opens the garage again (a later visit), with the same saved state.
    void revisit();
    /// The object at `path` under the garage's root ("Canvas/Tuning/Bar/Price").
    engine::GameObject& object(const std::string& path);
    std::string text(const std::string& path);
    /// Which of the three clicks has played since the last call (and stops them).
    std::string clicks();

private:
    std::unique_ptr<engine::PrefsStore> m_store;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::physics::PhysicsSystem> m_physics;
    std::unique_ptr<engine::ui::UiSystem> m_ui;  ///< lays the interface out, as on a 1280 × 720 screen
};

}  // namespace game::testing
