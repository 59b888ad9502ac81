/*
 * Runs a real car in a real engine for the vehicle tests, with preferences kept in memory.
 * Construction registers the types and assets, adds the physics, loads the proving ground and
 * keeps the car spawned there. Tests then set keys and advance time in fixed frames of 0.02 s, and
 * read the car's state between them. The car pointer belongs to that first scene, so it is not
 * renewed when a test loads another one.
 */
#include "tests/game/vehicle/driving_fixture.hpp"

#include <cmath>
#include <filesystem>

#include "content/audio/sound_assets.hpp"
#include "content/cars/livery_textures.hpp"
#include "content/models/car_model_assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_types.hpp"
#include "game/props/register_types.hpp"
#include "game/shell/register_types.hpp"
#include "game/vehicle/register_types.hpp"

namespace game::testing {

std::string carCaseName(const ::testing::TestParamInfo<CarCase>& info) { return info.param.name; }

DrivingFixture::DrivingFixture(int carIndex) : m_store(engine::PrefsStore::inMemory()) {
    engine::EngineOptions options;
    options.contentDir = COUNTERSTEER_CONTENT_DIR;
    m_engine = std::make_unique<engine::Engine>(options);
    m_engine->setPrefs(m_store.get());
    // The types and assets are registered before the scene is loaded, because the scene and the
    // car in it are built from them.
    engine::physics::PhysicsSystem::registerTypes(m_engine->types());
    engine::audio::AudioSystem::registerTypes(m_engine->types());
    engine::render::registerRenderTypes(m_engine->types());
    engine::render::registerRenderAssets(m_engine->assets());
    content::cars::registerLiveryTextures(m_engine->assets());
    content::models::registerCarModels(m_engine->assets());
    registerShellTypes(m_engine->types());
    registerPropTypes(m_engine->types());
    registerVehicleTypes(m_engine->types());
    // Generated once into the temporary folder and reused by later runs.
    content::audio::registerSoundAssets(m_engine->assets(),
                                        std::filesystem::temp_directory_path() / "countersteer-test-sounds");
    m_physics = std::make_unique<engine::physics::PhysicsSystem>(*m_engine);
    // The engine is given a reference while the fixture keeps ownership, which is why the
    // destructor has to take the system out again.
    m_engine->addSystem(*m_physics);

    // The choice of car travels through the preferences, so it must be stored before the scene
    // loads and the spawn point reads it.
    m_store->setInt("Car", carIndex);
    m_engine->loadSceneNow("Proving");
    m_engine->frame(0.02f);  // the spawn point creates the car
    engine::GameObject* car = m_engine->findWithTag("Player");
    m_car = car ? car->getComponent<Car>() : nullptr;
    // Stopping here gives a clear message, where a test would otherwise dereference a null car.
    if (!m_car) throw std::runtime_error("the proving ground spawned no car");
}

DrivingFixture::~DrivingFixture() {
    // The system is removed while the engine still exists. The engine then goes before the
    // physics, so the scene's components are destroyed while the physics they use is still there.
    m_engine->removeSystem(*m_physics);
    m_engine.reset();
    m_physics.reset();
}

void DrivingFixture::step(int steps) {
    // One step is one frame of 0.02 s, so 50 steps make a second.
    for (int i = 0; i < steps; ++i) m_engine->frame(0.02f);
}

Car& DrivingFixture::spawnCar(std::string_view templatePath, const engine::Vec3& at,
                              const std::function<void(Car&)>& configure) {
    // Made under an inactive holder, the copy does not wake until it is moved out.
    engine::GameObject& holder = m_engine->activeScene().createObject("Holder");
    holder.setActive(false);
    engine::GameObject& car = m_engine->instantiate(templatePath, at, engine::kIdentity, &holder);
    Car* behaviour = car.getComponent<Car>();
    // The callback is optional. It runs before the car wakes, so fields it sets are already there
    // when the car starts up.
    if (configure) configure(*behaviour);
    // Leaving the inactive holder lets the car wake. This has to come before the holder is
    // destroyed, or the car would be destroyed with it.
    car.setParent(nullptr);
    m_engine->destroy(holder);
    return *behaviour;
}

bool DrivingFixture::drifting() const {
    const auto left = m_car->RL->groundHit();
    const auto right = m_car->RR->groundHit();
    // A wheel without ground contact has no slip to read, so a car with either rear wheel in the
    // air is not drifting.
    if (!left || !right) return false;
    // The limits match the drift rule's tested ones: slips of 0.41 on both sides at speed 20 in
    // first gear count, while a slip of exactly 0.4 does not.
    return m_car->Speed >= 20.0f && m_car->gear >= 1 && std::abs(left->sidewaysSlip) > 0.4f &&
           std::abs(right->sidewaysSlip) > 0.4f;
}

float DrivingFixture::yawRate() const {
    const auto* body = m_car->gameObject().getComponent<engine::physics::RigidBodyComponent>();
    return body->angularVelocity().y;
}

engine::Vec3 DrivingFixture::position() const { return m_car->transform().position(); }

// The limit is in seconds and is turned into steps, so 5 s allows about 250. Speed is checked
// before each step, so a car already fast enough is not advanced, and once more at the end to
// count the last step. The throttle key stays pressed on return, and the caller must release it to
// coast.
bool DrivingFixture::accelerateTo(float dashboard, float limit) {
    input().setKey(engine::Key::W, true);
    for (int i = 0; i < static_cast<int>(limit / 0.02f); ++i) {
        if (dashboardSpeed() >= dashboard) return true;
        step();
    }
    return dashboardSpeed() >= dashboard;
}

}  // namespace game::testing
