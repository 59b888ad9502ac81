/*
 * Checks, evaluates and converts torque curves. Decoding checks only the shape of the list and
 * leaves the key rules to the constructor, so curves from files and from code pass the same tests.
 * Evaluation relies on those tests: strictly rising pitches let it search forward and divide by
 * the gap between two keys.
 */
#include "game/vehicle/torque_curve.hpp"

#include <cmath>

#include <fmt/format.h>

namespace game {

TorqueCurve::TorqueCurve(std::vector<TorqueKey> keys) : m_keys(std::move(keys)) {
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const TorqueKey& k = m_keys[i];
        if (!std::isfinite(k.pitch) || !std::isfinite(k.factor)) {
            throw engine::ValueError(fmt::format("curve key {} is not a finite number", i));
        }
        if (k.factor < 0.0f) throw engine::ValueError(fmt::format("curve key {} has a negative factor", i));
        if (i > 0 && !(k.pitch > m_keys[i - 1].pitch)) {
            throw engine::ValueError(fmt::format("curve key {} does not follow key {} in pitch", i, i - 1));
        }
    }
}

float TorqueCurve::evaluate(float pitch) const {
    if (m_keys.empty()) return 0.0f;
    // The negated test also catches a NaN pitch, which gets the first key's factor. With a single
    // key, this line or the next returns, so the search never reads a second key.
    if (!(pitch > m_keys.front().pitch)) return m_keys.front().factor;
    if (pitch >= m_keys.back().pitch) return m_keys.back().factor;
    std::size_t i = 1;
    while (m_keys[i].pitch < pitch) ++i;
    const TorqueKey& a = m_keys[i - 1];
    const TorqueKey& b = m_keys[i];
    // Between keys [0.5, 0.95] and [0.85, 1.0], pitch 0.675 gives t = 0.5 and a factor of 0.975.
    const float t = (pitch - a.pitch) / (b.pitch - a.pitch);
    return a.factor + (b.factor - a.factor) * t;
}

}  // namespace game

namespace engine {

Value FieldCodec<game::TorqueCurve>::encode(const game::TorqueCurve& curve) {
    ValueArray keys;
    keys.reserve(curve.keys().size());
    for (const game::TorqueKey& k : curve.keys()) {
        keys.emplace_back(ValueArray{Value(k.pitch), Value(k.factor)});
    }
    return Value(std::move(keys));
}

game::TorqueCurve FieldCodec<game::TorqueCurve>::decode(const Value& v, const ResolveContext*) {
    // Null becomes a curve without keys, which evaluates to 0 at every pitch.
    if (v.isNull()) return {};
    std::vector<game::TorqueKey> keys;
    const ValueArray& list = v.asArray();
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].isArray() || list[i].asArray().size() != 2) {
            throw ValueError(fmt::format("curve key {} must be a [pitch, factor] pair", i));
        }
        const ValueArray& pair = list[i].asArray();
        keys.push_back({static_cast<float>(pair[0].asNumber()), static_cast<float>(pair[1].asNumber())});
    }
    return game::TorqueCurve(std::move(keys));
}

}  // namespace engine
