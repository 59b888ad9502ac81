// The tuning setters: each applies one choice at once. The garage calls them
// while the player browses; the creation sequence calls them with the stored
// choices.

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/car_keys.hpp"
#include "game/vehicle/tuning_ranges.hpp"

namespace game {
namespace {

/// Colours count as equal when the squared differences of their channels sum below this.
constexpr float kColourTolerance = 1e-10f;

bool sameColour(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kColourTolerance;
}

constexpr engine::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

/// Suspension travel at a drop of 0 on the garage slider, m.
constexpr float kBaseSuspensionDistance = 0.21f;
/// Wheel pivot scale at a radius of 0 on the garage slider.
constexpr float kBaseWheelScale = 0.79f;
constexpr float kWheelWidthScale = 0.82f;
/// Camber moves the wheel outwards by v / this (m per degree), from a pivot
/// 0.017 m inside the template's.
constexpr float kCamberTrackPerDegree = 230.0f;
constexpr float kCamberInset = 0.017f;

engine::Vec4 toVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

engine::Transform& Car::pivotOf(const WheelColliderComponent& wheel) {
    engine::GameObject* pivot = wheel.gameObject().parent();
    return pivot ? pivot->transform() : wheel.gameObject().transform();
}

void Car::SetBodyColor(engine::Color color, engine::Color gloss) {
    if (BodyColorMaterial) {
        engine::render::Material& paint = *BodyColorMaterial->material();
        paint.color = toVec4(color);
        if (sameColour(gloss, kOpaqueBlack)) {
            paint.setFloat("_Metallic", 0.0f);
            paint.setColor("_EmissionColor", toVec4(kOpaqueBlack));
        } else {
            // A gloss colour makes the paint metallic with a faint glow in that colour.
            paint.setFloat("_Metallic", 0.9f);
            paint.setColor("_EmissionColor", toVec4(gloss) / 3.5f);
        }
    }
    BodyColor = color;
}

void Car::SetRimsColor(engine::Color color) {
    for (MeshRendererComponent* renderer : rims_paints) {
        if (!renderer) continue;
        // A rim with several materials is painted in its second one, in this
        // renderer's own copy of it.
        const std::size_t slot = renderer->materialCount() == 1 ? 0 : 1;
        if (std::shared_ptr<engine::render::Material> own = renderer->material(slot)) own->color = toVec4(color);
    }
    RimsColor = color;
}

void Car::SetRim(int rim) {
    for (const engine::Ref<engine::GameObject>& rims : m_rims) {
        if (!rims) continue;
        const auto& designs = rims->children();
        // The last child is not a design and is never switched.
        for (std::size_t i = 0; i + 1 < designs.size(); ++i) designs[i]->setActive(static_cast<int>(i) == rim);
    }
}

void Car::SetGearBox() {
    const engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(keyPrefix());
    for (int g = 1; g <= storedGearCount(gears.size()); ++g) {
        const float ratio = prefs.getFloat(keys.indexed("Gear", g));
        // A ratio that was never stored (a car that skips its first appearance)
        // reads 0; the template's ratio stays, since the step divides by it.
        if (ratio > 0.0f && std::isfinite(ratio)) gears[static_cast<std::size_t>(g - 1)] = ratio;
    }
}

void Car::SetDrop(float v) {
    const float distance = withinRange(v, kDropRange) + kBaseSuspensionDistance;
    for (WheelColliderComponent* wheel : {FL, FR, RL, RR}) {
        if (wheel) wheel->setSuspensionDistance(distance);
    }
}

void Car::SetCamber(float v) {
    if (!FL || !FR || !RL || !RR) return;
    v = withinRange(v, kCamberRange);
    const float shift = v / kCamberTrackPerDegree;
    const auto place = [](engine::Transform& pivot, float x, float roll) {
        pivot.setLocalEulerAngles({0.0f, 0.0f, roll});
        engine::Vec3 p = pivot.localPosition();
        p.x = x;
        pivot.setLocalPosition(p);
    };
    // The right-hand pivots mirror the left-hand ones; a camber of 0 still tilts by 1°.
    place(pivotOf(*FL), front_offset - shift + kCamberInset, -v - 1.0f);
    place(pivotOf(*FR), -front_offset + shift - kCamberInset, v + 1.0f);
    place(pivotOf(*RL), rear_offset - shift + kCamberInset, -v - 1.0f);
    place(pivotOf(*RR), -rear_offset + shift - kCamberInset, v + 1.0f);
}

void Car::SetRadius(float v) {
    v = withinRange(v, kRadiusRange);
    for (WheelColliderComponent* wheel : {FL, FR, RL, RR}) {
        if (!wheel) continue;
        pivotOf(*wheel).setLocalScale({kWheelWidthScale, v + kBaseWheelScale, v + kBaseWheelScale});
    }
}

void Car::setPartGroup(engine::Transform* group, int id) {
    if (!group) return;
    const auto& variants = group->gameObject().children();
    // An index outside the group switches every variant off.
    for (std::size_t i = 0; i < variants.size(); ++i) variants[i]->setActive(static_cast<int>(i) == id);
}

void Car::SetFrontBumper(int id) { setPartGroup(FrontBumpers, id); }
void Car::SetRearBumper(int id) { setPartGroup(RearBumpers, id); }
void Car::SetSideSkirts(int id) { setPartGroup(SideSkirts, id); }
void Car::SetWing(int id) { setPartGroup(Wings, id); }
void Car::SetExhaust(int id) { setPartGroup(Exhaust, id); }

void Car::SetEngine(std::string id) {
    for (std::size_t i = 0; i < Engines.size(); ++i) {
        if (Engines[i] != id) continue;
        CurrentEngine = id;
        if (i < EngineCurves.size()) HP = EngineCurves[i];
        if (i < EngineSounds.size() && RevEngineSound) {
            RevEngineSound->setClip(EngineSounds[i]);
            RevEngineSound->Play();
        }
        if (i < EnginePowers.size()) SHP = EnginePowers[i];
    }
}

void Car::SetDecal(int id) {
    if (!BodyColorMaterial) return;
    engine::render::Material& paint = *BodyColorMaterial->material();
    // A livery shows in its own colours over a white base. An index without a
    // livery shows none, as 0 does.
    if (id >= 1 && static_cast<std::size_t>(id) <= liveries.size() && liveries[static_cast<std::size_t>(id) - 1]) {
        paint.mainTexture = liveries[static_cast<std::size_t>(id) - 1]->texture();
        paint.color = toVec4(kOpaqueWhite);
    } else {
        paint.mainTexture = nullptr;
        paint.color = toVec4(BodyColor);
    }
}

}  // namespace game

namespace game {

// Every car paints its own copy of the body material: painting one car (a
// bot, another player's copy) must leave the other cars of its template alone.
void Car::ownBodyMaterial() {
    if (!BodyColorMaterial || !BodyColorMaterial->material()) return;
    const std::shared_ptr<engine::render::Material> shared = BodyColorMaterial->material();
    auto own = std::make_shared<engine::render::Material>(*shared);
    for (MeshRendererComponent* renderer : gameObject().getComponentsInChildren<MeshRendererComponent>(true)) {
        for (std::size_t slot = 0; slot < renderer->materialCount(); ++slot) {
            if (renderer->sharedMaterial(slot) == shared) renderer->setSharedMaterial(slot, own);
        }
    }
    BodyColorMaterial = std::make_shared<MaterialAsset>(std::move(own));
}

}  // namespace game
