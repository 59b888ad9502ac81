#include "engine/render/components/scene_sync.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/light_component.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/render_settings.hpp"
#include "engine/render/components/text_mesh.hpp"

namespace engine::render {
namespace {

// Transform::localToWorld's translate × rotate × scale for one level,
// written out: the same values without two full matrix products.
Mat4 localMatrix(const Transform& t) {
    const glm::mat3 rotation = glm::mat3_cast(t.localRotation());
    const Vec3 scale = t.localScale();
    return Mat4(glm::vec4(rotation[0] * scale.x, 0.0f), glm::vec4(rotation[1] * scale.y, 0.0f),
                glm::vec4(rotation[2] * scale.z, 0.0f), glm::vec4(t.localPosition(), 1.0f));
}

DirectionalLight noSun() {
    DirectionalLight none;
    none.intensity = 0.0f;
    none.shadows = ShadowMode::None;
    return none;
}

}  // namespace

SceneSync::SceneSync()
    : m_scene(std::make_shared<RenderScene>()),
      m_rendererType(&MeshRenderer::staticType()),
      m_particlesType(&ParticleSystemComponent::staticType()),
      m_cameraType(&CameraComponent::staticType()),
      m_lightType(&LightComponent::staticType()),
      m_settingsType(&RenderSettings::staticType()),
      m_textType(&TextMesh::staticType()) {}

void SceneSync::run(Engine& engine, float dt) {
    m_cameras = MainCameraChoice{};
    m_light = nullptr;
    m_extraLights = 0;
    m_settings = nullptr;
    m_scene->pointLights.clear();
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (std::size_t i = 0; i < scene->roots().size(); ++i) visit(*scene->roots()[i], Mat4(1.0f), true, dt);
    }
    m_scene->sun = m_light ? m_light->sun() : noSun();
    m_scene->environment = m_settings ? m_settings->environment() : dayEnvironment();
    if (m_extraLights > 0 && !m_warnedLights) {
        m_warnedLights = true;
        log::warning("render: scene \"{}\" has {} more active Light(s) after the sun at {}; only the first lights "
                     "the scene",
                     engine.activeScene().name(), m_extraLights, m_light->gameObject().path());
    }
    m_mainCamera.reset(m_cameras.result());
    m_hadCamera = m_mainCamera.get() != nullptr;
}

void SceneSync::visit(GameObject& object, const Mat4& parentWorld, bool parentActive, float dt) {
    const bool active = parentActive && object.activeSelf();
    // Inactive objects still get a visit, to hide what they showed, but no matrix.
    const Mat4 world = active ? parentWorld * localMatrix(object.transform()) : parentWorld;
    for (const auto& component : object.components()) {
        const TypeInfo* type = &component->type();
        if (type == m_rendererType) {
            syncRenderer(static_cast<MeshRenderer&>(*component), active, world);
        } else if (type == m_particlesType) {
            syncParticles(static_cast<ParticleSystemComponent&>(*component), active, world, dt);
        } else if (type == m_textType) {
            static_cast<TextMesh&>(*component).sync(m_scene, m_fonts, active, world);
        } else if (!active) {
            continue;
        } else if (type == m_cameraType) {
            m_cameras.offer(static_cast<CameraComponent&>(*component));
        } else if (type == m_lightType) {
            const auto& light = static_cast<const LightComponent&>(*component);
            if (!light.enabled) continue;
            if (light.type == LightType::Point) {
                m_scene->pointLights.push_back(light.point(Vec3(world[3])));
                continue;
            }
            if (m_light) {
                ++m_extraLights;
            } else {
                m_light = &light;
            }
        } else if (type == m_settingsType && !m_settings) {
            m_settings = static_cast<const RenderSettings*>(component.get());
        }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) visit(*object.children()[i], world, active, dt);
}

void SceneSync::syncRenderer(MeshRenderer& renderer, bool active, const Mat4& world) {
    MeshRenderer::Binding& binding = renderer.m_binding;
    if (binding.scene && binding.scene != m_scene) {
        // Drawn by a render system that has gone; this one takes over.
        binding.scene->remove(binding.instance);
        binding.scene.reset();
    }
    if (!active || !renderer.m_enabled) {
        if (binding.scene) m_scene->setVisible(binding.instance, false);
        return;
    }
    if (binding.scene && binding.revision != renderer.m_revision) {
        m_scene->remove(binding.instance);
        binding.scene.reset();
    }
    if (!binding.scene) {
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
        if (particles.playOnAwake) system.play();
    }
    system.setEmitterTransform(world);
    system.update(dt);
}

}  // namespace engine::render
