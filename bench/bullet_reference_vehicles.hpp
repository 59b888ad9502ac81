#pragma once
// Bullet's own ray-cast vehicle, the yardstick for the cost of our wheel
// model: the same chassis, wheels and ground as the physics benchmark's cars,
// driven at constant throttle. Bullet's names stay in the .cpp.

#include <memory>

namespace bench {

class BulletVehicleFleet {
public:
    /// `count` vehicles on a flat static box, settled on their springs, with
    /// the rear wheels' engine force set.
    explicit BulletVehicleFleet(int count);
    ~BulletVehicleFleet();

    /// One world step of 0.02 s (the vehicles are updated inside it).
    void step();
    /// m/s, to check that the fleet really drives.
    float meanForwardSpeed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// Routes Bullet's heap allocations (which bypass operator new) through
/// `onAllocation` so that the benchmark counts them too. Call before any
/// Bullet object exists.
void countBulletAllocations(void (*onAllocation)());

}  // namespace bench
