#pragma once
// `TrafficJunction`: a square of road where background cars' routes cross.
// A car asks for it before it drives in, telling the way it will take across
// (points on its path inside the square), and waits at the edge until it is
// let in. Cars are let in in the order they asked; a later one may go first
// only when its way keeps clear of everyone in the square and of everyone
// who asked before it, so that the first in line never waits for a car that
// overtook it and none waits for ever. Cars whose ways keep clear of each
// other (both ways straight across on opposite lanes) cross together. A car
// that already stands in the square when it asks (a scene that opens with a
// car on a crossing) is let in at once.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace game {

class TrafficJunction : public engine::Reflected<TrafficJunction, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "TrafficJunction";
    static void reflect(engine::TypeBuilder<TrafficJunction>& t);

    float size = 14.0f;  ///< m, side of the square, centred on the object, along the world's axes
    /// m before the square's edge where cars wait: behind a pedestrian crossing and its stop line.
    float stopLine = 5.0f;

    /// True when `car` may drive in now; otherwise it is in the queue.
    /// `way`: points on its path across the square, a metre or so apart.
    bool request(const void* car, bool alreadyInside, const std::vector<engine::Vec2>& way);
    void release(const void* car);
    bool holds(const void* car) const;

    /// Metres from the square's edge to `point` on the ground (0 inside).
    float distanceTo(engine::Vec2 point) const;
    /// Where the segment a→b runs into the square, as a share of its length
    /// (0 when a is inside); false when it misses the square.
    bool entry(engine::Vec2 a, engine::Vec2 b, float& share) const;

    void onDisable() override;

private:
    struct Claim {
        const void* car;
        std::vector<engine::Vec2> way;
    };
    engine::Vec2 centre() const;
    static bool clear(const Claim& a, const Claim& b);

    std::vector<Claim> m_holders;
    std::vector<Claim> m_waiting;  ///< in the order they asked
};

}  // namespace game
