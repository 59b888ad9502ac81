#pragma once
// A headless engine on the proving ground with one of the game's cars, driven
// through the same inputs a player uses (keys and the "Horizontal" axis).

#include <functional>
#include <memory>
#include <string_view>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/input.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/vehicle/car.hpp"

namespace game::testing {

/// One purchasable car: its index in the spawn list and whether it drives the rear.
struct CarCase {
    int index;
    const char* name;
    bool rearDrive;
};

/// The spawn list of the proving ground, in the garage's order.
inline constexpr CarCase kCars[] = {
    {0, "Kestrel", true}, {1, "Brawler", true}, {2, "Monsoon", false}, {3, "Wren", false}, {4, "Halcyon", true},
};

std::string carCaseName(const ::testing::TestParamInfo<CarCase>& info);
inline void PrintTo(const CarCase& c, std::ostream* out) { *out << c.name; }

class DrivingFixture {
public:
    /// Opens "Proving" with car `carIndex` of its spawn list on a fresh store.
    explicit DrivingFixture(int carIndex);
    ~DrivingFixture();

    engine::Engine& engine() { return *m_engine; }
    engine::PrefsStore& store() { return *m_store; }
    Car& car() { return *m_car; }
    const Car& car() const { return *m_car; }
    engine::Input& input() { return m_engine->input(); }

    /// Frames of 0.02 s: one physics step each.
    void step(int steps = 1);
    void seconds(float s) { step(static_cast<int>(s / 0.02f + 0.5f)); }

    /// The dashboard's figure: Speed × 1.4.
    float dashboardSpeed() const { return m_car->Speed * 1.4f; }
    /// Both rear wheels on the ground, Speed ≥ 20, a forward gear, and both
    /// rear wheels slipping sideways by more than 0.4.
    bool drifting() const;
    /// rad/s about the world's up axis, positive turning right.
    float yawRate() const;
    engine::Vec3 position() const;
    /// m/s along the car's forward axis.
    float forwardSpeed() const { return m_car->localVel.z; }

    /// Holds the accelerator until the dashboard shows `dashboard` (at most `limit` s); false if it never does.
    bool accelerateTo(float dashboard, float limit = 20.0f);

    void setSteering(float value) { input().holdAxis("Horizontal", value); }

    /// Into a slide from speed: off the throttle, full lock left, 0.4 s of
    /// handbrake, then back on the throttle (the steering stays at full lock).
    void handbrakeTurnIn();

    /// Another car from `templatePath` ("cars/Kestrel") at `at`; `configure`
    /// sets its fields before it wakes, as a template or an override would.
    Car& spawnCar(std::string_view templatePath, const engine::Vec3& at,
                  const std::function<void(Car&)>& configure = {});

private:
    std::unique_ptr<engine::PrefsStore> m_store;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::EngineSystem> m_physics;
    Car* m_car = nullptr;
};

}  // namespace game::testing
