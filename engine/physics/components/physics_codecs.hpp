#pragma once
// How the physics' value types appear in scene files, scripts and remote
// calls: force modes by name ("Acceleration"), friction curves as objects
// with the curve's five members.

#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/physics/friction_curve.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {

template <>
struct FieldCodec<physics::ForceMode> {
    static std::string typeName() { return "ForceMode"; }
    static Value encode(physics::ForceMode mode);
    /// "Force", "Acceleration", "Impulse" or "VelocityChange".
    static physics::ForceMode decode(const Value& v, const ResolveContext* context);
};

/// {"extremumSlip": 0.2, "extremumValue": 1, "asymptoteSlip": 0.8,
///  "asymptoteValue": 0.5, "stiffness": 1}; missing members keep the
/// defaults, unknown ones are an error.
template <>
struct FieldCodec<physics::FrictionCurve> {
    static std::string typeName() { return "FrictionCurve"; }
    static Value encode(const physics::FrictionCurve& curve);
    static physics::FrictionCurve decode(const Value& v, const ResolveContext* context);
};

}  // namespace engine
