#pragma once
// What the driving step relies on. Anyone may write the car's public fields
// after it is built (a script, a recorded drive, a remote call), so the step
// checks its parts before it runs and takes its inputs into their ranges.

#include <string>

namespace game {

class Car;

/// The parts the driving step uses that `car` lacks, comma-separated; empty when it has them all.
std::string missingDriveParts(const Car& car);

/// Pedals, steering and clutch into their ranges, the drive split into 0..1,
/// the NOS power and the snow finite and not negative; NaN reads as 0.
void keepInputsInRange(Car& car);

}  // namespace game
