#pragma once
// What a car reports its drifting to: the level's drift scorer. The car only
// knows this base, so the vehicle library does not depend on the road one
// that holds the scorer itself.

#include "engine/core/behaviour.hpp"

namespace game {

class DriftReceiver : public engine::Reflected<DriftReceiver, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "DriftReceiver";
    static void reflect(engine::TypeBuilder<DriftReceiver>& t) { t.field("drifting", &DriftReceiver::drifting); }

    /// Written by the player's car every physics step while it may score.
    bool drifting = false;
};

}  // namespace game
