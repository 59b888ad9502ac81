/*
 * Copies the state of the engine's render components into a shared RenderScene, once per run.
 * Renderers, particle systems and texts are synced first, each against a binding that remembers
 * the scene it is drawn in; then the camera, lights and settings are chosen afresh. A binding to
 * another scene is undone before anything else, so a component can pass from one render system to
 * the next. Renderers that stop being live are hidden and keep their instance, while particle
 * systems are cleared and removed.
 */
#include "engine/render/components/scene_sync.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_order.hpp"
#include "engine/render/components/light_component.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/render_settings.hpp"
#include "engine/render/components/text_mesh.hpp"

namespace engine::render {
namespace {

/// The object's world matrix, kept by its transform until something above it moves.
Mat4 worldOf(const GameObject& object) { return object.transform().localToWorld(); }

// Written over the scene's sun when no light qualifies; without it the last run's sun would go on
// shining.
DirectionalLight noSun() {
    DirectionalLight none;
    none.intensity = 0.0f;
    none.shadows = ShadowMode::None;
    return none;
}

}  // namespace

// The type pointers are looked up once here, as every run asks the engine for the same five lists.
SceneSync::SceneSync()
    : m_scene(std::make_shared<RenderScene>()),
      m_rendererType(&MeshRenderer::staticType()),
      m_particlesType(&ParticleSystemComponent::staticType()),
      m_lightType(&LightComponent::staticType()),
      m_settingsType(&RenderSettings::staticType()),
      m_textType(&TextMesh::staticType()) {}

void SceneSync::run(Engine& engine, float dt) {
    // Each list of the components served, not the scenes: this runs every frame.
    for (Component* c : engine.componentsOfType(*m_rendererType)) {
        auto& renderer = static_cast<MeshRenderer&>(*c);
        const bool live = renderer.gameObject().activeInHierarchy() && renderer.m_enabled;
        // The identity is only a placeholder: syncRenderer and syncParticles return before reading
        // the matrix when the component is not live, so its computation is skipped.
        syncRenderer(renderer, live, live ? worldOf(renderer.gameObject()) : Mat4(1.0f));
    }
    for (Component* c : engine.componentsOfType(*m_particlesType)) {
        auto& particles = static_cast<ParticleSystemComponent&>(*c);
        const bool live = particles.gameObject().activeInHierarchy() && particles.enabled;
        syncParticles(particles, live, live ? worldOf(particles.gameObject()) : Mat4(1.0f), dt);
    }
    for (Component* c : engine.componentsOfType(*m_textType)) {
        auto& text = static_cast<TextMesh&>(*c);
        const bool active = text.gameObject().activeInHierarchy();
        text.sync(m_scene, m_fonts, active, active ? worldOf(text.gameObject()) : Mat4(1.0f));
    }
    // Must come before the lines below, which read the m_light, m_settings and m_extraLights it
    // sets.
    chooseMainCameraSunAndSettings(engine);

    m_scene->sun = m_light ? m_light->sun() : noSun();
    m_scene->environment = m_settings ? m_settings->environment() : dayEnvironment();
    // m_extraLights is counted only once a light has been chosen, so m_light is not null inside
    // this branch.
    if (m_extraLights > 0 && !m_warnedLights) {
        m_warnedLights = true;
        log::warning("render: scene \"{}\" has {} more active Light(s) after the sun at {}; only the first lights "
                     "the scene",
                     engine.activeScene().name(), m_extraLights, m_light->gameObject().path());
    }
}

void SceneSync::chooseMainCameraSunAndSettings(Engine& engine) {
    const auto inSceneOrder = [&engine](const Component* a, const Component* b) {
        return precedesInSceneOrder(engine, a->gameObject(), b->gameObject());
    };
    m_mainCamera.reset(findMainCamera(engine));
    // Remembered apart from the reference, which reads null both when no camera was found and when
    // the chosen one has since died; mainCameraLost() needs to tell these apart.
    m_hadCamera = m_mainCamera.get() != nullptr;
    m_light = nullptr;
    m_extraLights = 0;
    m_scene->pointLights.clear();
    for (Component* c : engine.componentsOfType(*m_lightType)) {
        const auto& light = static_cast<const LightComponent&>(*c);
        if (!light.gameObject().activeInHierarchy() || !light.enabled) continue;
        if (light.type == LightType::Point) {
            // Column 3 of the matrix is its translation, the light's place in the world. Point
            // lights all go into the scene and never compete to be the sun.
            m_scene->pointLights.push_back(light.point(Vec3(worldOf(light.gameObject())[3])));
            continue;
        }
        // Every candidate after the first counts as extra, whichever wins: with three,
        // m_extraLights ends at 2. The list is not taken to be in scene order, hence the
        // comparison.
        if (m_light) ++m_extraLights;
        if (!m_light || inSceneOrder(&light, m_light)) m_light = &light;
    }
    m_settings = nullptr;
    for (Component* c : engine.componentsOfType(*m_settingsType)) {
        if (!c->gameObject().activeInHierarchy()) continue;
        if (!m_settings || inSceneOrder(c, m_settings)) m_settings = static_cast<const RenderSettings*>(c);
    }
}

void SceneSync::syncRenderer(MeshRenderer& renderer, bool active, const Mat4& world) {
    MeshRenderer::Binding& binding = renderer.m_binding;
    if (binding.scene && binding.scene != m_scene) {
        // Drawn by a render system that has gone; this one takes over.
        binding.scene->remove(binding.instance);
        binding.scene.reset();
    }
    if (!active || !renderer.m_enabled) {
        // Hidden, not removed, so that showing it again needs no new instance. A revision that
        // changed meanwhile is noticed when it is next live.
        if (binding.scene) m_scene->setVisible(binding.instance, false);
        return;
    }
    // Dropping the binding makes the block below build a new instance in this same run. If the
    // mesh is now null, the old one is simply gone.
    if (binding.scene && binding.revision != renderer.m_revision) {
        m_scene->remove(binding.instance);
        binding.scene.reset();
    }
    if (!binding.scene) {
        // Left unbound, so each later run tries again until a mesh is set.
        if (!renderer.m_mesh) return;
        MeshInstance instance;
        instance.mesh = renderer.m_mesh;
        instance.materials = renderer.m_slots;
        instance.world = world;
        instance.isStatic = renderer.m_isStatic;
        instance.castShadows = renderer.m_castShadows;
        instance.receiveShadows = renderer.m_receiveShadows;
        binding.instance = m_scene->add(std::move(instance));
        binding.scene = m_scene;
        binding.revision = renderer.m_revision;
        const std::size_t subMeshes = renderer.m_mesh->subMeshes.size();
        // Reached only when an instance is made, so the warning comes once per revision drawn
        // here, not every frame. With 3 sub-meshes and 2 materials it reports both counts.
        if (renderer.m_slots.size() < subMeshes) {
            log::warning("render: {}: the MeshRenderer's mesh has {} sub-meshes but {} material(s); the rest are "
                         "not drawn",
                         renderer.gameObject().path(), subMeshes, renderer.m_slots.size());
        }
        return;
    }
    const MeshInstance& instance = *m_scene->find(binding.instance);
    if (!instance.visible) m_scene->setVisible(binding.instance, true);
    if (instance.world != world) m_scene->setWorld(binding.instance, world);
}

void SceneSync::syncParticles(ParticleSystemComponent& particles, bool active, const Mat4& world, float dt) {
    ParticleSystemComponent::Binding& binding = particles.m_binding;
    if (binding.scene && binding.scene != m_scene) {
        binding.scene->removeParticles(particles.m_system.get());
        binding.scene.reset();
    }
    if (!active || !particles.enabled) {
        if (binding.scene) {
            // Emptied before leaving the scene, so it starts with no old particles when it is live
            // again.
            particles.m_system->stop();
            particles.m_system->clear();
            m_scene->removeParticles(particles.m_system.get());
            binding.scene.reset();
        }
        return;
    }
    ParticleSystem& system = particles.system();
    if (!binding.scene) {
        m_scene->addParticles(particles.m_system);
        binding.scene = m_scene;
        // Runs at every binding, not just the first: a system switched off and on again, or taken
        // over from another render scene, is played anew.
        if (particles.playOnAwake) system.play();
    }
    // Set before the update, so that the step runs with the emitter at the object's present place.
    system.setEmitterTransform(world);
    system.update(dt);
}

}  // namespace engine::render
