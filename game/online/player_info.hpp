#pragma once
// `player_info`: the name tag over another player's car. Its child "name"
// carries the player's name as a TextMesh; the tag keeps facing the camera.

#include "engine/core/behaviour.hpp"

namespace game {

class player_info : public engine::Reflected<player_info, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "player_info";
    static void reflect(engine::TypeBuilder<player_info>& t);

    void fixedUpdate() override;
};

}  // namespace game
