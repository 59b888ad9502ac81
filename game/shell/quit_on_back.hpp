#pragma once
// Quits the application when the back key goes down (phones deliver their
// back key as Escape). No confirmation: that is the platform's convention.

#include "engine/core/behaviour.hpp"

namespace game {

class QuitOnBack : public engine::Reflected<QuitOnBack, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "QuitOnBack";
    void update(float dt) override;
};

}  // namespace game
