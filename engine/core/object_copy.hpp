#pragma once
// Copies a live object and its subtree into its scene, as a template copy
// would be made: the same components with the same field values, named after
// the original followed by "(Clone)". References from inside the subtree to
// inside it point at the copy's own counterparts; references out of it stay.
// Menus use it to stamp out entries from one laid-out example (a colour
// swatch, a list row).
//
// The copy is built inactive and takes the original's active flag at the
// end, so its behaviours wake with every field in place. Fields that cannot
// be written (read-only properties) are left at their defaults.

#include "engine/core/math.hpp"

namespace engine {

class Engine;
class GameObject;

/// The copy goes under `parent` (a root of the original's scene when null),
/// at `localPosition` and `localRotation` there.
GameObject& copyObject(const GameObject& original, GameObject* parent, const Vec3& localPosition,
                       const Quat& localRotation);

}  // namespace engine
