#pragma once
// The renderer's scene components in the reflection table, so that scene
// and template files can name them.

namespace engine {
class TypeRegistry;
}

namespace engine::render {

/// Adds MeshRenderer, Camera, Light, RenderSettings and ParticleSystem.
void registerRenderTypes(TypeRegistry& types);

}  // namespace engine::render
