// Creating a car: finding its parts, mounting the rim set, its first
// appearance in the saved state, and the creation sequence that applies the
// stored tuning and puts it into first gear.

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/car_guards.hpp"
#include "game/vehicle/car_keys.hpp"
#include "game/vehicle/rim_asset.hpp"
#include "game/vehicle/tuning_ranges.hpp"

namespace game {
namespace {

// This order, front before rear and left before right, is shared by the four-element arrays below.
// An index therefore picks the same wheel everywhere, and indices 0 and 1 are the front axle.
constexpr const char* kWheelNames[4] = {"FL", "FR", "RL", "RR"};

/// The centre of mass sits this far from where the physics puts it (car axes, m):
/// lower and further forward, which keeps the cars planted.
constexpr engine::Vec3 kCentreOfMassShift{0.0f, -0.25f, 0.2f};

/// The brake disc's nudge along its local x, m, so that it clears the rim.
constexpr float kBrakeDiscOffset = 0.0006f;

/// The lowest rev limit the engine model can run: its pitch clamps reach
/// down to 0.1 below the limiter pitch (MaxRPM / 7000) plus 0.01.
constexpr int kLowestMaxRpm = 630;

/// Template values that the dashboard and the engine model use as clamp
/// bounds; out of range they would cross the bounds.
void clampTemplateValues(Car& car) {
    const std::string& name = car.gameObject().name;
    if (!(car.turbo_bar >= 0.0f)) {
        engine::log::warning("car template {}: turbo_bar {} is below 0, using 0", name, car.turbo_bar);
        car.turbo_bar = 0.0f;
    }
    if (car.MaxRPM < kLowestMaxRpm) {
        engine::log::warning("car template {}: MaxRPM {} is below {}, using {}", name, car.MaxRPM, kLowestMaxRpm,
                          kLowestMaxRpm);
        car.MaxRPM = kLowestMaxRpm;
    }
}

}  // namespace

// Nothing after assemble() runs if it fails, because the later steps use the colliders and gears
// it has checked. The first appearance is stored before the creation sequence starts, so that
// sequence finds values to read.
void Car::awake() {
    if (!assemble()) return;
    if (!random_car) initialiseFirstAppearance();
    findDriftScorer();
    placeTyreSmoke();
    startRoutine(creationSequence());
}

bool Car::assemble() {
    engine::GameObject& car = gameObject();
    clampTemplateValues(*this);
    std::string missing;
    const auto need = [&missing](bool present, std::string_view what) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += what;
    };

    m_body = car.getComponent<RigidBodyComponent>();
    need(m_body != nullptr, "a rigid body");

    WheelColliderComponent** colliders[4] = {&FL, &FR, &RL, &RR};
    engine::Transform** wheels[4] = {&FLWheel, &FRWheel, &RLWheel, &RRWheel};
    for (int i = 0; i < 4; ++i) {
        const std::string pivot = kWheelNames[i];
        engine::GameObject* collider = car.find(pivot + "/Collider");
        *colliders[i] = collider ? collider->getComponent<WheelColliderComponent>() : nullptr;
        engine::GameObject* wheel = car.find(pivot + "/Wheel");
        *wheels[i] = wheel ? &wheel->transform() : nullptr;
    }
    const std::string parts = missingDriveParts(*this);
    need(parts.empty(), parts);
    if (!missing.empty()) {
        engine::log::error("car {} cannot drive: it lacks {}", car.path(), missing);
        return false;
    }

    front_offset = pivotOf(*FL).localPosition().x;
    rear_offset = pivotOf(*RL).localPosition().x;

    m_body->setCenterOfMass(m_body->centerOfMass() + kCentreOfMassShift);

    if (engine::GameObject* cam = car.child("CAM")) {
        Cam = &cam->transform();
        CamTargetPos = Cam->localPosition();
    }

    for (engine::Transform* wheel : {FLWheel, FRWheel, RLWheel, RRWheel}) {
        if (!wheel) continue;
        if (engine::GameObject* disc = wheel->gameObject().find("WHEEL/g_Brake_Disk_LF")) {
            disc->transform().translate({kBrakeDiscOffset, 0.0f, 0.0f});
        }
    }
    mountRims();
    ownBodyMaterial();
    m_assembled = true;
    return true;
}

// Every wheel gets a copy of the car's rim set in place of the template's own
// rim objects; the copies' paintable renderers are collected wheel by wheel.
void Car::mountRims() {
    // Without a rim set the template's own rims stay in place.
    if (!rim_asset) return;
    rims_paints.clear();
    std::size_t perWheel = 0;
    engine::Transform* wheels[4] = {FLWheel, FRWheel, RLWheel, RRWheel};
    for (int w = 0; w < 4; ++w) {
        // A skipped wheel leaves its block of rims_paints null, so readers must expect null
        // entries.
        if (!wheels[w]) continue;
        engine::GameObject* mount = wheels[w]->gameObject().child("WHEEL");
        if (!mount) continue;
        for (const char* stock : {"Rims", "front1"}) {
            if (engine::GameObject* old = mount->child(stock)) {
                // Renamed so that the new set is the only "Rims" until the old one is gone.
                old->name += " (removed)";
                old->setActive(false);
                engine().destroy(*old);
            }
        }
        engine::GameObject& rims = engine().instantiate(*rim_asset, mount->transform().position(),
                                                        mount->transform().rotation(), mount);
        // Zero offset, no rotation and unit scale relative to the mount discard whatever local
        // placement the copy came with.
        rims.transform().setLocalPosition(engine::Vec3{0.0f});
        rims.transform().setLocalRotation(engine::kIdentity);
        rims.transform().setLocalScale(engine::Vec3{1.0f});
        rims.name = "Rims";
        m_rims[static_cast<std::size_t>(w)].reset(&rims);

        const Rim_Asset* set = rims.getComponent<Rim_Asset>();
        // The first set that has meshes fixes the block size for all wheels, which keeps earlier
        // entries in place. With 5 meshes the list holds 20, and wheel 2 fills entries 10 to 14. A
        // later set with more meshes is cut off at 5; one with fewer leaves nulls.
        if (w == 0 || perWheel == 0) perWheel = set ? set->meshes.size() : 0;
        rims_paints.resize(4 * perWheel, nullptr);
        for (std::size_t i = 0; set && i < perWheel && i < set->meshes.size(); ++i) {
            rims_paints[static_cast<std::size_t>(w) * perWheel + i] = set->meshes[i];
        }
    }
}

void Car::placeTyreSmoke() {
    if (!smoke) return;
    WheelColliderComponent* colliders[4] = {FL, FR, RL, RR};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& holder = colliders[i]->gameObject();
        engine::GameObject& copy =
            engine().instantiate(*smoke, holder.transform().position(), engine::kIdentity, &holder);
        copy.name = "smoke";
        if (i < 2) copy.setActive(false);  // only the rear wheels smoke
    }
}

void Car::initialiseFirstAppearance() {
    engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(keyPrefix());
    // Once the marker is 1 the defaults are not written again, so later choices survive.
    if (prefs.getInt(keys.key("NewCar")) == 1) return;
    prefs.setFloat(keys.key("BodyColorR"), 1.0f);
    prefs.setFloat(keys.key("BodyColorG"), 1.0f);
    prefs.setFloat(keys.key("BodyColorB"), 1.0f);
    prefs.setFloat(keys.key("RimsColorR"), 0.0f);
    prefs.setFloat(keys.key("RimsColorG"), 0.0f);
    prefs.setFloat(keys.key("RimsColorB"), 0.0f);
    prefs.setString(keys.key("Engine"), CurrentEngine);
    // The engine is stored twice: by name, and as a 1 under its index. If the name is not in the
    // list, no index is marked.
    for (std::size_t i = 0; i < Engines.size(); ++i) {
        if (Engines[i] == CurrentEngine) prefs.setInt(keys.indexed("Engine", static_cast<int>(i)), 1);
    }
    prefs.setInt(keys.key("Wheel"), 0);
    // Stored gears count from 1 but the vector from 0, so gear 1 takes gears[0]. The count must
    // not exceed the vector's size.
    for (int g = 1; g <= storedGearCount(gears.size()); ++g) {
        prefs.setFloat(keys.indexed("Gear", g), gears[static_cast<std::size_t>(g - 1)]);
    }
    // Written after the values it vouches for, so a run cut short before this point starts over
    // next time.
    prefs.setInt(keys.key("NewCar"), 1);
}

engine::Routine Car::creationSequence() {
    onlineSetUp();
    co_await engine::WaitForSeconds{0.01f};
    // A copy of another player's car is dressed by replication.
    if (!isMine) {
        remoteSetUp();
        co_return;
    }
    setUpRecordedDrive();
    if (AI) {
        dressAsBot();
    } else {
        applyStoredTuning();
    }
    startRoutine(ShiftUp());
}

// Bots differ a little in gearing and look.
void Car::dressAsBot() {
    AutoGearBox = true;
    engine::Random& random = engine().random();
    // Each ratio gets its own factor, so the spacing between gears varies too: 3.0 lands between
    // 2.79 and 3.21. Ratios stay positive, and the stored ones are untouched.
    for (float& ratio : gears) ratio *= random.range(0.93f, 1.07f);
    // A missing group counts as zero variants.
    const auto variants = [](const engine::Transform* group) {
        return group ? static_cast<int>(group->gameObject().children().size()) : 0;
    };
    SetFrontBumper(random.below(variants(FrontBumpers)));
    SetRearBumper(random.below(variants(RearBumpers)));
    SetSideSkirts(random.below(variants(SideSkirts)));
    SetWing(random.below(variants(Wings)));
    SetExhaust(random.below(variants(Exhaust)));
    const int rimDesigns = rim_asset ? rimSetChildCount(*rim_asset) : 0;
    SetRim(random.below(rimDesigns));
}

void Car::applyStoredTuning() {
    const engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(keyPrefix());
    const auto colour = [&](const char* name) {
        return engine::Color{prefs.getFloat(keys.key(std::string(name) + "R")),
                             prefs.getFloat(keys.key(std::string(name) + "G")),
                             prefs.getFloat(keys.key(std::string(name) + "B")), 1.0f};
    };
    SetBodyColor(colour("BodyColor"), colour("BodyColorGloss"));
    SetRimsColor(colour("RimsColor"));
    SetGearBox();
    SetFrontBumper(prefs.getInt(keys.key("FrontBumper")));
    SetRearBumper(prefs.getInt(keys.key("RearBumper")));
    SetSideSkirts(prefs.getInt(keys.key("SideSkirts")));
    SetWing(prefs.getInt(keys.key("Wing")));
    SetExhaust(prefs.getInt(keys.key("Exhaust")));
    SetEngine(prefs.getString(keys.key("Engine")));
    SetDecal(prefs.getInt(keys.key("Vinyls")));
    SetRim(prefs.getInt(keys.key("Wheel")));
    const auto suspension = [&](const char* name, TuningRange range) {
        const std::string key = keys.key(name);
        const float stored = prefs.getFloat(key);
        if (!inRange(stored, range)) {
            engine::log::warning("saved {} = {} is outside {}..{}, using {}", key, stored, range.min, range.max,
                                 withinRange(stored, range));
        }
        return stored;
    };
    SetDrop(suspension("Drop", kDropRange));
    SetCamber(suspension("Camber", kCamberRange));
    SetRadius(suspension("Radius", kRadiusRange));
}

}  // namespace game
