// The car's side of drift scoring: it finds the level's scorer when it is
// created and tells it every driving step whether the car is drifting.

#include <cmath>

#include "engine/core/engine.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/drift_report.hpp"

namespace game {

bool countsAsDrifting(const DriftReportInputs& in) {
    if (!in.rearRight || !in.rearLeft) return false;
    return in.speed >= kDriftMinSpeed && in.gear >= 1 && std::abs(in.rearRight->sidewaysSlip) > kDriftMinSlip &&
           std::abs(in.rearLeft->sidewaysSlip) > kDriftMinSlip;
}

void Car::findDriftScorer() { score_manager.reset(engine().findObjectOfType<DriftReceiver>()); }

void Car::reportDrift() {
    DriftReceiver* scorer = score_manager.get();
    if (!scorer) return;
    hitR = RR->groundHit();
    hitL = RL->groundHit();
    // The garage's display car and a car that takes no input never score.
    if (engine().activeScene().name() == "menu" || !Driveble) return;
    scorer->drifting = countsAsDrifting({hitR, hitL, Speed, gear});
}

}  // namespace game
