/*
 * Moves the main camera between three parents: its own place in the scene, a drone rig built by
 * Enter and a flight object built by takeOff. Enter records the camera's parent, local pose, field
 * of view, enabled behaviours and the canvases it hides, and Exit plays that record back. m_rig
 * and m_flight double as the state, since active() and flying() only test whether they refer to an
 * object. Fly switches between rig and flight through takeOff and land, and Exit lands first when
 * the camera is in flight.
 */
#include "game/props/photo_mode.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/ui/canvas.hpp"
#include "game/props/drone_mobile.hpp"
#include "game/props/fly_cam.hpp"
#include "game/props/free_camera_control.hpp"
#include "game/props/main_camera.hpp"

namespace game {
namespace {

/// -180..180 degrees.
float signedDegrees(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Walks up the parents, starting with the object itself, so an object counts as within itself. A
// null ancestor matches nothing.
bool isWithin(const engine::GameObject& object, const engine::GameObject* ancestor) {
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace

void PhotoMode::reflect(engine::TypeBuilder<PhotoMode>& t) {
    t.field("pauseMenu", &PhotoMode::pauseMenu)
        .field("photoInterface", &PhotoMode::photoInterface)
        .field("flightSpeed", &PhotoMode::flightSpeed)
        .method("Enter", &PhotoMode::Enter)
        .method("Exit", &PhotoMode::Exit)
        .method("HideForPhoto", &PhotoMode::HideForPhoto)
        .method("Fly", &PhotoMode::Fly);
}

void PhotoMode::update(float) {
    if (!active()) return;
    const engine::Input& input = engine().input();
    // The pointer is hidden in flight, so the right button, not the FLY button, brings it back.
    if (input.getKeyDown(engine::Key::Tab) || (flying() && input.getMouseButtonDown(1))) Fly();
}

void PhotoMode::Fly() {
    if (!active()) return;
    flying() ? land() : takeOff();
}

// Needs a live m_rig. Only the two control components are switched; the rig stays in the scene
// during flight, so active() remains true.
void PhotoMode::setDroneControls(bool enabled) {
    if (auto* drone = m_rig->getComponent<DroneMobile>()) drone->setEnabled(enabled);
    if (auto* pointer = m_rig->getComponent<FreeCameraControl>()) pointer->setEnabled(enabled);
}

// The world pose is read before the camera changes parent. Position, pitch and yaw go to the
// flight object, roll is dropped, and the camera sits on it with a zero local pose. If the camera
// is gone, nothing changes and the drone keeps its controls.
void PhotoMode::takeOff() {
    engine::GameObject* cameraObject = m_camera.get();
    if (!cameraObject) return;
    const engine::Vec3 euler = cameraObject->transform().eulerAngles();
    engine::GameObject& flight = engine().activeScene().createObject("PhotoFlight");
    flight.transform().setPosition(cameraObject->transform().position());
    flight.transform().setEulerAngles({euler.x, euler.y, 0.0f});
    setDroneControls(false);
    cameraObject->setParent(&flight, false);
    cameraObject->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    cameraObject->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    flight.addComponent<FlyCam>()->speed = flightSpeed;
    m_flight.reset(&flight);
}

// Call only while flying, as both references are dereferenced unchecked. The flight's single
// rotation is split again: yaw turns the rig, pitch tilts the camera on it.
void PhotoMode::land() {
    engine::GameObject& flight = *m_flight;
    const engine::Vec3 euler = flight.transform().eulerAngles();
    engine::GameObject& rig = *m_rig;
    rig.transform().setPosition(flight.transform().position());
    rig.transform().setEulerAngles({0.0f, euler.y, 0.0f});
    float pitch = signedDegrees(euler.x);
    if (auto* drone = rig.getComponent<DroneMobile>()) {
        // The pitch has to be signed before it meets the drone's limits: 340 degrees arrives here
        // as -20. The clamped value goes to both rotationX and the camera, so the two agree.
        pitch = std::clamp(pitch, drone->minYAngle, drone->maxYAngle);
        drone->rotationX = pitch;
    }
    if (engine::GameObject* cameraObject = m_camera.get()) {
        cameraObject->setParent(&rig, false);
        cameraObject->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        cameraObject->transform().setLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
    setDroneControls(true);
    // Off at once, as the drone's rig on Exit; its FlyCam gives the pointer back as it goes.
    flight.setActive(false);
    engine().destroy(flight);
    m_flight.reset();
}

void PhotoMode::Enter() {
    if (active()) return;
    // The camera is looked up before anything is changed, so a scene without one stays in the
    // pause menu.
    engine::render::CameraComponent* camera = mainCamera(engine());
    if (!camera) {
        engine::log::warning("{}: no main camera to fly", gameObject().path());
        return;
    }
    engine::GameObject& cameraObject = camera->gameObject();
    m_camera.reset(&cameraObject);
    m_cameraParent = cameraObject.parent();
    m_cameraPosition = cameraObject.transform().localPosition();
    m_cameraRotation = cameraObject.transform().localRotation();
    m_fieldOfView = camera->fieldOfView;
    for (auto* behaviour : cameraObject.getComponents<engine::Behaviour>()) {
        // Behaviours that are already off are left out of the list, otherwise Exit would switch
        // them on.
        if (!behaviour->enabled()) continue;
        behaviour->setEnabled(false);
        m_stoppedBehaviours.emplace_back(behaviour);
    }

    for (const auto& root : engine().activeScene().roots()) {
        for (auto* canvas : root->getComponentsInChildren<engine::ui::Canvas>()) {
            engine::GameObject& object = canvas->gameObject();
            // Canvases already hidden are skipped for the same reason. With no photoInterface set,
            // every canvas that is active itself gets hidden.
            if (isWithin(object, photoInterface) || !object.activeSelf()) continue;
            object.setActive(false);
            m_hiddenCanvases.emplace_back(&object);
        }
    }

    // Yaw goes to the rig and pitch to the camera, the same split that land makes. A pitch of 350
    // degrees becomes a rotationX of -10, while the camera takes 350, which is the same angle.
    const engine::Vec3 euler = cameraObject.transform().eulerAngles();
    engine::GameObject& rig = engine().activeScene().createObject("PhotoRig");
    rig.transform().setPosition(cameraObject.transform().position());
    rig.transform().setEulerAngles({0.0f, euler.y, 0.0f});
    rig.addComponent<DroneMobile>()->rotationX = signedDegrees(euler.x);
    rig.addComponent<FreeCameraControl>();
    cameraObject.setParent(&rig, false);
    cameraObject.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    cameraObject.transform().setLocalEulerAngles({euler.x, 0.0f, 0.0f});
    m_rig.reset(&rig);

    if (pauseMenu) pauseMenu->setActive(false);
    if (photoInterface) photoInterface->setActive(true);
}

// The parent is restored before the local position and rotation, because those were recorded
// relative to it. The camera also has to leave the rig before the rig is switched off and
// destroyed.
void PhotoMode::Exit() {
    if (!active()) return;
    if (flying()) land();
    if (engine::GameObject* cameraObject = m_camera.get()) {
        cameraObject->setParent(m_cameraParent, false);
        cameraObject->transform().setLocalPosition(m_cameraPosition);
        cameraObject->transform().setLocalRotation(m_cameraRotation);
        if (auto* camera = cameraObject->getComponent<engine::render::CameraComponent>()) camera->fieldOfView = m_fieldOfView;
    }
    for (const auto& behaviour : m_stoppedBehaviours) {
        // A behaviour or canvas may have been destroyed since Enter, so each reference is tested
        // before use.
        if (behaviour) behaviour->setEnabled(true);
    }
    for (const auto& canvas : m_hiddenCanvases) {
        if (canvas) canvas->setActive(true);
    }
    m_stoppedBehaviours.clear();
    m_hiddenCanvases.clear();
    // Off at once: its controls would still steer the camera until the end of the frame.
    m_rig->setActive(false);
    engine().destroy(*m_rig);
    m_rig.reset();
    m_camera.reset();
    if (photoInterface) photoInterface->setActive(false);
    if (pauseMenu) pauseMenu->setActive(true);
}

void PhotoMode::HideForPhoto() {
    // While the controls are already hidden no second routine starts.
    if (photoInterface && photoInterface->activeSelf()) startRoutine(hideForOneFrame());
}

engine::Routine PhotoMode::hideForOneFrame() {
    photoInterface->setActive(false);
    co_await engine::NextFrame{};
    // Exit may have run during the wait; the controls then have to stay hidden.
    if (active()) photoInterface->setActive(true);
}

}  // namespace game
