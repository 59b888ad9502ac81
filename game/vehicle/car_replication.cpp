// Online: the controlling device sends its car's state every step and dresses
// the copies on the other devices; a copy glides to what it receives.

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/components/box_collider_component.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/text_mesh.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/car_keys.hpp"

namespace game {
namespace {

/// A copy moves this share of the way to the received position each step.
constexpr float kGlide = 0.15f;
/// Beyond this distance from the camera a copy hides its body and shadow.
constexpr float kHideDistance = 80.0f;
/// A copy's engine plays at this volume; it has no throttle to follow.
constexpr float kCopyEngineVolume = 0.7f;
/// The tag of another player's car.
constexpr const char* kRemotePlayerTag = "RemotePlayer";

engine::Color opaque(const engine::Vec3& rgb) { return engine::Color{rgb.x, rgb.y, rgb.z, 1.0f}; }

void switchOffBoxCollider(engine::GameObject* object) {
    if (!object) return;
    if (auto* box = object->getComponent<engine::physics::BoxColliderComponent>()) box->setEnabled(false);
}

}  // namespace

void Car::onlineSetUp() {
    engine::NetworkService& network = engine().network();
    isOnline = network.connected();
    isMine = isOnline ? network.isMine(gameObject()) : true;
    netview = network.viewName(gameObject());
    // A copy must not pass for this player's car with the cameras, the
    // dashboard and the drift scorer, which look for the tags "Player" and "CAM".
    if (!isMine) {
        if (gameObject().tag == "Player") gameObject().tag = kRemotePlayerTag;
        if (Cam) Cam->gameObject().tag.clear();
    }
    if (!isOnline || !isMine) return;
    network.call(gameObject(), "Car", "SendPlayerInfo", engine::RemoteTarget::Others,
                 {engine::Value(engine().prefs().getString("PlayerName"))});
    network.addListener(m_joinListener);
    m_listening = true;
}

void Car::onDestroy() {
    if (m_listening) engine().network().removeListener(m_joinListener);
    m_listening = false;
}

// A copy does no physics: the controlling device moves it.
void Car::remoteSetUp() {
    m_body->setIsKinematic(true);
    switchOffBoxCollider(&gameObject());
    switchOffBoxCollider(gameObject().child("Roof"));
    if (engine::GameObject* headlights = gameObject().child("Headlights")) headlights->setActive(false);
}

void Car::copyStep() {
    copyWheelVisuals();
    setEngineVolume(kCopyEngineVolume);
    engine::Transform& pose = transform();
    // Before the first state arrives the copy stands where it was created.
    if (m_stateReceived) {
        const engine::Vec3 position = pose.position();
        pose.setPosition(position + (target_pos - position) * kGlide);
        pose.setEulerAngles(target_rot);
    }

    const engine::render::CameraComponent* camera = engine::render::findMainCamera(engine());
    engine::GameObject* model = gameObject().child("Model");
    if (!camera || !model) return;
    const float distance = glm::distance(pose.position(), camera->gameObject().transform().position());
    engine::GameObject* shadow = gameObject().child("shadow");
    const bool near = distance < kHideDistance;
    if (near != model->activeSelf()) {
        if (shadow) shadow->setActive(near);
        model->setActive(near);
    }
}

void Car::sendState() {
    engine::NetworkService& network = engine().network();
    const engine::Transform& pose = transform();
    const engine::Vec3 position = pose.position();
    const engine::Vec3 euler = pose.eulerAngles();
    network.call(gameObject(), "Car", "SendData", engine::RemoteTarget::Others,
                 {engine::FieldCodec<engine::Vec3>::encode(position), engine::FieldCodec<engine::Vec3>::encode(euler),
                  engine::Value(enginePitch()), engine::Value(rpm), engine::Value(FL->steerAngle())});
}

void Car::greetPlayer(int playerId) {
    engine::NetworkService& network = engine().network();
    const engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(keyPrefix());
    const auto colour = [&](const char* name) {
        return engine::Vec3{prefs.getFloat(keys.key(std::string(name) + "R")),
                            prefs.getFloat(keys.key(std::string(name) + "G")),
                            prefs.getFloat(keys.key(std::string(name) + "B"))};
    };
    network.callPlayer(gameObject(), "Car", "SendCarInfo", playerId,
                       {engine::FieldCodec<engine::Vec3>::encode(colour("BodyColor")),
                        engine::FieldCodec<engine::Vec3>::encode(colour("RimsColor")), engine::Value(curent_drop),
                        engine::Value(current_rims), engine::Value(current_exhaust), engine::Value(current_misc)});
    network.callPlayer(gameObject(), "Car", "SendPlayerInfo", playerId,
                       {engine::Value(prefs.getString("PlayerName"))});
}

void Car::SendData(engine::Vec3 pos, engine::Vec3 rot, float engine_sound, float target_rpm, float angle) {
    target_pos = pos;
    target_rot = rot;
    m_stateReceived = true;
    if (RevEngineSound) RevEngineSound->setPitch(engine_sound);
    rpm = target_rpm;
    if (FL) FL->setSteerAngle(angle);
    if (FR) FR->setSteerAngle(angle);
}

void Car::SendPlayerInfo(std::string name) {
    if (!player_info) return;
    engine::Transform& pose = transform();
    engine::GameObject& tag = engine().instantiate(*player_info, pose.position(), pose.rotation(), &gameObject());
    engine::GameObject* label = tag.child("name");
    auto* text = label ? label->getComponent<engine::render::TextMesh>() : nullptr;
    if (!text) {
        engine::log::error("name tag {} has no child \"name\" with a TextMesh", tag.path());
        return;
    }
    text->text = std::move(name);
}

void Car::SendCarInfo(engine::Vec3 body_color, engine::Vec3 rims_color, float drop, int rims, int exhaust, int misc) {
    SetRim(rims);
    SetDrop(drop);
    SetBodyColor(opaque(body_color), opaque(body_color));
    SetRimsColor(opaque(rims_color));
    SetAPart("Misc", misc);
    SetAPart("Exhaust", exhaust);
}

void Car::SetAPart(std::string Category, int index) {
    engine::GameObject* group = gameObject().child(Category);
    setPartGroup(group ? &group->transform() : nullptr, index);
}

}  // namespace game
