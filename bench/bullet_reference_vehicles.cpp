#include "bullet_reference_vehicles.hpp"

#include <cstdlib>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bench {

namespace {

// The chassis of the physics benchmark, in Bullet's units (the same as ours).
constexpr float kMass = 1200.0f;         // kg
constexpr float kWheelRadius = 0.34f;    // m
constexpr float kSuspension = 0.25f;     // m, rest length and travel
constexpr float kSpring = 35000.0f;      // N/m
constexpr float kDamper = 4500.0f;       // N·s/m
// 300 N·m divided by 0.34 m gives about 882 N.
constexpr float kEngineForce = 882.0f;   // N per rear wheel: 300 N·m at 0.34 m
constexpr float kSpacingX = 6.0f;        // m between columns
constexpr float kSpacingZ = 30.0f;       // m between rows

void (*g_onAllocation)() = nullptr;

// A plain malloc is enough because Bullet pads the request and aligns the block itself.
void* countedAlloc(size_t size) {
    if (g_onAllocation) g_onAllocation();
    return std::malloc(size);
}

void countedFree(void* block) { std::free(block); }

}  // namespace

void countBulletAllocations(void (*onAllocation)()) {
    g_onAllocation = onAllocation;
    btAlignedAllocSetCustom(countedAlloc, countedFree);
}

struct BulletVehicleFleet::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(600.0f, 1.0f, 600.0f)};  // m, half extents: room for 300 vehicles and their run
    btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &groundShape)};
    btBoxShape chassisShape{btVector3(0.9f, 0.25f, 2.1f)};
    btDefaultVehicleRaycaster raycaster{&world};
    std::vector<std::unique_ptr<btRigidBody>> chassis;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    ~Impl() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& c : chassis) world.removeRigidBody(c.get());
        world.removeRigidBody(&ground);
    }
};

BulletVehicleFleet::BulletVehicleFleet(int count) : m_impl(std::make_unique<Impl>()) {
    Impl& m = *m_impl;
    m.world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    m.ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -1.0f, 0.0f)));
    m.world.addRigidBody(&m.ground);

    btVector3 inertia;
    m.chassisShape.calculateLocalInertia(kMass, inertia);
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet scales suspension stiffness and damping by the chassis mass.
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kSuspension * 100.0f;
    tuning.m_frictionSlip = 1.2f;
    tuning.m_maxSuspensionForce = 20000.0f;

    for (int i = 0; i < count; ++i) {
        const btVector3 start((i % 10 - 4.5f) * kSpacingX, 0.75f, (i / 10 - 15.0f) * kSpacingZ);
        btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &m.chassisShape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), start));
        body->setActivationState(DISABLE_DEACTIVATION);
        m.world.addRigidBody(body.get());

        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), &m.raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
        const btVector3 down(0, -1, 0);
        const btVector3 axle(-1, 0, 0);
        for (int w = 0; w < 4; ++w) {
            // Wheel tops 0.35 m below the centre of mass, like the pivots of our chassis.
            const btVector3 at(w % 2 == 0 ? -0.8f : 0.8f, -0.35f, w < 2 ? 1.3f : -1.3f);
            vehicle->addWheel(at, down, axle, kSuspension, kWheelRadius, tuning, w < 2);
        }
        m.world.addAction(vehicle.get());
        m.chassis.push_back(std::move(body));
        m.vehicles.push_back(std::move(vehicle));
    }
    for (int i = 0; i < 50; ++i) step();  // settle on the springs
    for (auto& v : m.vehicles) {
        v->applyEngineForce(kEngineForce, 2);
        v->applyEngineForce(kEngineForce, 3);
    }
}

BulletVehicleFleet::~BulletVehicleFleet() = default;

// Zero substeps makes Bullet advance by exactly one step of the given 0.02 s, without splitting or
// accumulating time.
void BulletVehicleFleet::step() { m_impl->world.stepSimulation(0.02f, 0); }

float BulletVehicleFleet::meanForwardSpeed() const {
    float sum = 0.0f;
    // The cars start unrotated with Z as forward, so the world z velocity serves as forward speed
    // while they drive straight.
    for (const auto& c : m_impl->chassis) sum += c->getLinearVelocity().z();
    return m_impl->chassis.empty() ? 0.0f : sum / static_cast<float>(m_impl->chassis.size());
}

}  // namespace bench
