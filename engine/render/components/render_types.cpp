/*
 * Adds the renderer's component classes to the registry it is given, one call per class, and keeps
 * no state of its own. A new component class needs its line here before scene and template files
 * can name it; the effects, TextMesh and MergeMeshes are included.
 */
#include "engine/render/components/render_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/light_component.hpp"
#include "engine/render/components/merge_meshes.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/post_effects.hpp"
#include "engine/render/components/render_settings.hpp"
#include "engine/render/components/text_mesh.hpp"

namespace engine::render {

void registerRenderTypes(TypeRegistry& types) {
    types.add<MeshRenderer>();
    types.add<CameraComponent>();
    types.add<LightComponent>();
    types.add<RenderSettings>();
    types.add<ParticleSystemComponent>();
    types.add<ToneMappingEffect>();
    types.add<ScreenOverlayEffect>();
    types.add<TextMesh>();
    types.add<MergeMeshes>();
}

}  // namespace engine::render
