#pragma once
// Mirrors the engine's scenes into a RenderScene: one pass over the
// engine's lists of the render components (the scenes' objects are not
// walked), that
//   - computes the world matrix of each live component's object;
//   - gives each live MeshRenderer an instance (made once, remade only when
//     the renderer's revision says its mesh, materials or flags changed),
//     moves it when its matrix changed (so that unmoved static scenery never
//     makes the renderer rebuild its batches) and hides it while not live;
//   - moves live particle systems' emitters and advances them by dt;
//   - gives each live TextMesh an instance, laid out with its fonts;
//   - picks the main camera, the sun (first live Light) and the environment
//     (first active RenderSettings, else the day environment), first in
//     scene order (the active scene depth-first, then the kept objects).
// Nothing is allocated for a scene that did not change. Components remove
// their own instances when destroyed, so the render scene never refers to
// a destroyed object; it is shared with them for that reason.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/world_text_fonts.hpp"
#include "engine/render/render_scene.hpp"

namespace engine {
class Component;
class Engine;
class GameObject;
struct TypeInfo;
}  // namespace engine

namespace engine::render {

class LightComponent;
class MeshRenderer;
class ParticleSystemComponent;
class RenderSettings;

class SceneSync {
public:
    SceneSync();

    /// Brings the render scene up to date; particles advance by `dt`
    /// seconds of game time (0 brings them up to date without simulating).
    void run(Engine& engine, float dt);

    const std::shared_ptr<RenderScene>& scene() const { return m_scene; }
    /// The main camera chosen by the last run; null when there was none or
    /// it has been destroyed since.
    CameraComponent* mainCamera() const { return m_mainCamera.get(); }
    /// A camera was chosen and has been destroyed since.
    bool mainCameraLost() const { return m_hadCamera && !m_mainCamera; }
    /// Warnings about the scene's set-up are given again for the next scene.
    void forgetWarnings() { m_warnedLights = false; }

private:
    void chooseMainCameraSunAndSettings(Engine& engine);
    void syncRenderer(MeshRenderer& renderer, bool active, const Mat4& world);
    void syncParticles(ParticleSystemComponent& particles, bool active, const Mat4& world, float dt);

    std::shared_ptr<RenderScene> m_scene;
    const TypeInfo* m_rendererType;
    const TypeInfo* m_particlesType;
    const TypeInfo* m_lightType;
    const TypeInfo* m_settingsType;
    const TypeInfo* m_textType;
    WorldTextFonts m_fonts;

    // Found by the current run.
    const LightComponent* m_light = nullptr;
    int m_extraLights = 0;
    const RenderSettings* m_settings = nullptr;

    Ref<CameraComponent> m_mainCamera;
    bool m_hadCamera = false;
    bool m_warnedLights = false;
};

}  // namespace engine::render
