/*
 * Translates force modes and friction curves to and from Value by looking them up in two constant
 * tables that encoding and decoding share. A force mode becomes its name, and a curve becomes a
 * map with one number per row of its table. Decoding starts a curve from its default state and
 * overwrites just the members it is given; a name without a row throws ValueError.
 */
#include "engine/physics/components/physics_codecs.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

using physics::ForceMode;
using physics::FrictionCurve;

constexpr std::array<std::pair<const char*, ForceMode>, 4> kForceModes{{
    {"Force", ForceMode::Force},
    {"Acceleration", ForceMode::Acceleration},
    {"Impulse", ForceMode::Impulse},
    {"VelocityChange", ForceMode::VelocityChange},
}};

// Pointers to members let one loop serve the whole curve in both directions, so a new member needs
// only a row here.
constexpr std::array<std::pair<const char*, float FrictionCurve::*>, 5> kCurveMembers{{
    {"extremumSlip", &FrictionCurve::extremumSlip},
    {"extremumValue", &FrictionCurve::extremumValue},
    {"asymptoteSlip", &FrictionCurve::asymptoteSlip},
    {"asymptoteValue", &FrictionCurve::asymptoteValue},
    {"stiffness", &FrictionCurve::stiffness},
}};

}  // namespace

Value FieldCodec<ForceMode>::encode(ForceMode mode) {
    for (const auto& [name, value] : kForceModes) {
        if (value == mode) return Value(name);
    }
    // Reached only by a mode that has no row in kForceModes.
    return Value();
}

ForceMode FieldCodec<ForceMode>::decode(const Value& v, const ResolveContext*) {
    const std::string& name = v.asString();
    for (const auto& [candidate, value] : kForceModes) {
        if (name == candidate) return value;
    }
    // The names are spelled out by hand here, so a change to kForceModes has to be repeated in
    // this message.
    throw ValueError("unknown force mode \"" + name + "\" (Force, Acceleration, Impulse or VelocityChange)");
}

Value FieldCodec<FrictionCurve>::encode(const FrictionCurve& curve) {
    ValueMap out;
    for (const auto& [name, member] : kCurveMembers) out.emplace(name, Value(curve.*member));
    return Value(std::move(out));
}

FrictionCurve FieldCodec<FrictionCurve>::decode(const Value& v, const ResolveContext*) {
    FrictionCurve curve;
    for (const auto& [key, item] : v.asMap()) {
        bool known = false;
        for (const auto& [name, member] : kCurveMembers) {
            if (key == name) {
                curve.*member = static_cast<float>(item.asNumber());
                known = true;
                break;
            }
        }
        if (!known) throw ValueError("unknown member \"" + key + "\" of FrictionCurve");
    }
    return curve;
}

}  // namespace engine
