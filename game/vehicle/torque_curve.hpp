#pragma once
// The installed engine's torque curve: a torque factor (about 0 to 1.2) as a
// function of the engine pitch (pitch × 7000 = rpm). Keys are joined by
// straight lines and the curve is flat beyond its first and last key.
//
// In files a curve is a list of [pitch, factor] pairs with rising pitches:
//   "HP": [[0.1, 0.55], [0.5, 0.95], [0.85, 1.0], [1.05, 0.8]]

#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"

namespace game {

struct TorqueKey {
    float pitch = 0.0f;   ///< engine pitch (× 7000 rpm)
    float factor = 0.0f;  ///< torque factor, ≥ 0, multiplies the power
    friend bool operator==(const TorqueKey&, const TorqueKey&) = default;
};

class TorqueCurve {
public:
    TorqueCurve() = default;
    /// Throws engine::ValueError unless the pitches rise strictly, every
    /// number is finite and no factor is negative.
    explicit TorqueCurve(std::vector<TorqueKey> keys);

    /// The factor at `pitch`; 0 for a curve without keys.
    float evaluate(float pitch) const;
    const std::vector<TorqueKey>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }

    friend bool operator==(const TorqueCurve&, const TorqueCurve&) = default;

private:
    std::vector<TorqueKey> m_keys;
};

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::TorqueCurve> {
    static std::string typeName() { return "curve"; }
    static Value encode(const game::TorqueCurve& curve);
    static game::TorqueCurve decode(const Value& v, const ResolveContext* context);
};

}  // namespace engine
