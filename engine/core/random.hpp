#pragma once
// The game's one uniform random generator. Seeded once, so that a run with
// the same seed and the same inputs plays out the same way.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : m_generator(seed) {}

    void seed(uint64_t seed) { m_generator.seed(seed); }
    /// An integer in [0, n − 1]; 0 when n ≤ 0.
    int below(int n) {
        if (n <= 0) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(m_generator);
    }
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return minInclusive + below(maxExclusive - minInclusive);
    }
    /// A float in the closed range [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        const double unit = static_cast<double>(m_generator()) / static_cast<double>(std::mt19937_64::max());
        return static_cast<float>(min + (max - min) * unit);
    }
    /// A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_generator;
};

}  // namespace engine
