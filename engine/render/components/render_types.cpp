#include "engine/render/components/render_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/render/components/mesh_renderer.hpp"

namespace engine::render {

void registerRenderTypes(TypeRegistry& types) {
    types.add<MeshRenderer>();
}

}  // namespace engine::render
