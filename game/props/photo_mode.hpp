#pragma once
// `PhotoMode`: from the pause menu, a free camera for taking pictures. Enter
// hides every interface canvas but the photo controls, takes the main camera
// off its follow behaviours and hands it to a drone rig (DroneMobile for the
// keys, FreeCameraControl for the pointer and touches) where it stood; the
// game stays paused. HideForPhoto keeps the photo controls out of the next
// picture (the shutter button calls it just before Share_Screenshot). Exit
// puts the camera, its behaviours, its field of view and the interface back
// as they were and shows the pause menu again.
//
// Fly (the FLY button, Tab, a pad's left stick press) takes the camera off
// the drone into free flight on a FlyCam where it stood: the hidden pointer
// or the right stick steers, W/S/A/D, the triggers or the left stick move,
// R/F or the shoulders lift and lower. Fly again, or the right mouse
// button, lands it back on the drone with the view it had.
//
//   paused (pause menu) --Enter--> photo mode (drone) --Exit--> paused (pause menu)
//   photo mode (drone) --Fly--> free flight --Fly / right button--> photo mode (drone)
//   free flight --Exit--> paused (pause menu)

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_ref.hpp"

namespace game {

class PhotoMode : public engine::Reflected<PhotoMode, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "PhotoMode";
    static void reflect(engine::TypeBuilder<PhotoMode>& t);

    engine::GameObject* pauseMenu = nullptr;       ///< hidden while the camera flies
    engine::GameObject* photoInterface = nullptr;  ///< the photo controls, shown only in photo mode
    float flightSpeed = 12.0f;                     ///< m/s, free flight's top speed before the wheel changes it

    bool active() const { return m_rig.get() != nullptr; }
    bool flying() const { return m_flight.get() != nullptr; }

    void update(float dt) override;

    void Enter();
    void Exit();
    void HideForPhoto();
    /// Into free flight from the drone, or back.
    void Fly();

private:
    engine::Routine hideForOneFrame();
    void takeOff();
    void land();
    void setDroneControls(bool enabled);

    engine::Ref<engine::GameObject> m_rig;
    engine::Ref<engine::GameObject> m_flight;
    engine::Ref<engine::GameObject> m_camera;
    engine::GameObject* m_cameraParent = nullptr;
    engine::Vec3 m_cameraPosition{0.0f};
    engine::Quat m_cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_fieldOfView = 60.0f;
    std::vector<engine::Ref<engine::Behaviour>> m_stoppedBehaviours;
    std::vector<engine::Ref<engine::GameObject>> m_hiddenCanvases;
};

}  // namespace game
