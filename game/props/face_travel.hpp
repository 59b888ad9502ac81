#pragma once
// `FaceTravel`: turns a moved prop (a background car on its route) to face
// the way it went, easing a share of the way each frame so that it rounds a
// corner instead of snapping; level travel only, so it never noses down.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace game {

class FaceTravel : public engine::Reflected<FaceTravel, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "FaceTravel";
    static void reflect(engine::TypeBuilder<FaceTravel>& t);

    float turnRate = 6.0f;  ///< 1/s: share of the remaining turn made per second

    void start() override;
    void lateUpdate(float dt) override;

private:
    engine::Vec3 m_last{0.0f};
};

}  // namespace game
