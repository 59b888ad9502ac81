#pragma once
// The scene's main camera for the free cameras, found through the render system.

namespace engine {
class Engine;
namespace render {
class CameraComponent;
}
}  // namespace engine

namespace game {

/// Null when the scene has no camera.
engine::render::CameraComponent* mainCamera(engine::Engine& engine);

}  // namespace game
