/*
 * Registers the rim meshes as a reflected field and counts a rim set's children from its template
 * description, without instantiating it.
 */
#include "game/vehicle/rim_asset.hpp"

namespace game {

void Rim_Asset::reflect(engine::TypeBuilder<Rim_Asset>& t) { t.field("meshes", &Rim_Asset::meshes); }

int rimSetChildCount(const engine::ObjectTemplate& rimSet) {
    const auto children = rimSet.description().find("children");
    // A missing or non-array entry counts as no children.
    if (children == rimSet.description().end() || !children->is_array()) return 0;
    return static_cast<int>(children->size());
}

}  // namespace game
