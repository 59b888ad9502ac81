#pragma once
// `CamManager`: switches the main camera between the outside follow view
// (the `CAM` behaviour) and the in-car view at the player's "FPS" anchor. The
// C key and the on-screen view button call ChangeView.

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/transform.hpp"

namespace game {

class CAM;

class CamManager : public engine::Reflected<CamManager, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CamManager";
    static void reflect(engine::TypeBuilder<CamManager>& t);

    float FieldOfViewTarget = 50.0f;  ///< degrees, outside
    float FOVInside = 60.0f;          ///< degrees, in the car
    CAM* cam_script = nullptr;
    /// The player's in-car eye, found when the manager starts.
    engine::Ref<engine::Transform> fps_pos;
    bool inside = false;

    void start() override;
    void update(float dt) override;

    void ChangeView();

private:
    void findEye();
};

}  // namespace game
