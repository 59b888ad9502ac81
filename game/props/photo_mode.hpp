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
//   paused (pause menu) --Enter--> photo mode --Exit--> paused (pause menu)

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

    bool active() const { return m_rig.get() != nullptr; }

    void Enter();
    void Exit();
    void HideForPhoto();

private:
    engine::Routine hideForOneFrame();

    engine::Ref<engine::GameObject> m_rig;
    engine::Ref<engine::GameObject> m_camera;
    engine::GameObject* m_cameraParent = nullptr;
    engine::Vec3 m_cameraPosition{0.0f};
    engine::Quat m_cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_fieldOfView = 60.0f;
    std::vector<engine::Ref<engine::Behaviour>> m_stoppedBehaviours;
    std::vector<engine::Ref<engine::GameObject>> m_hiddenCanvases;
};

}  // namespace game
