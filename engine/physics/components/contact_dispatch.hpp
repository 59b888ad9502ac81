#pragma once
// Hands the contact starts and trigger entries of the last physics step to
// the behaviours of the objects involved.

namespace engine::physics {

class PhysicsWorld;

/// For each report, both sides, in turn: the behaviours (active and enabled)
/// of the collider's object and, when the collider is part of a body on
/// another object, of the body's object. A report whose collider went away
/// (a handler destroyed or disabled it) is skipped from then on. A handler
/// that throws is logged with its object and the rest still run.
void dispatchReports(const PhysicsWorld& world);

}  // namespace engine::physics
