#pragma once
// `look_at_cam`: keeps an object (a label, a sign) facing the main camera.

#include "engine/core/behaviour.hpp"

namespace game {

class look_at_cam : public engine::Reflected<look_at_cam, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "look_at_cam";
    static void reflect(engine::TypeBuilder<look_at_cam>& t);

    void fixedUpdate() override;
};

}  // namespace game
