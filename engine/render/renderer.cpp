// GL adapter: the frame's passes. See renderer.hpp for their order.
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include <epoxy/gl.h>
#include <glm/matrix.hpp>

#include "engine/core/log.hpp"
#include "engine/render/colour.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/render_error.hpp"
#include "engine/render/gl/draw_queue.hpp"
#include "engine/render/gl/frame_targets.hpp"
#include "engine/render/gl/gpu_mesh.hpp"
#include "engine/render/gl/gpu_texture.hpp"
#include "engine/render/gl/particle_pass.hpp"
#include "engine/render/gl/programs.hpp"
#include "engine/render/gl/ui_pass.hpp"
#include "engine/render/shadow_fit.hpp"
#include "engine/render/static_batch.hpp"

namespace engine::render {
namespace {

using namespace gl;

constexpr int kGarbageInterval = 120;  // frames between sweeps of released meshes and textures
// Each sampler has a unit of its own, so applyMaterial can rebind units 0 and 3 for every material
// while the shadow map stays bound on unit 1.
constexpr GLint kMainTextureUnit = 0;
constexpr GLint kShadowUnit = 1;
constexpr GLint kSceneUnit = 2;
constexpr GLint kEmissionUnit = 3;

// Clip space (-1..1) to texture space (0..1).
const glm::mat4 kClipToTexture(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f,
                               0.5f, 1.0f);

ShaderDialect contextDialect() { return epoxy_is_desktop_gl() ? ShaderDialect::Desktop330 : ShaderDialect::Es300; }

// llvmpipe, softpipe and the like: anisotropic filtering there costs tens of
// times the frame it improves.
bool softwareRasteriser() {
    // glGetString may return null, which becomes an empty name and so counts as hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("SWR") != std::string::npos;
}

// GL lists the sample counts of a format in descending order, so asking for a single value gives
// the largest. Where multi-sampling is not offered the result is 1, which keeps the clamp in
// render() valid.
int maxColourSamples() {
    GLint samples = 1;
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA16F, GL_SAMPLES, 1, &samples);
    return std::max(samples, 1);
}

// The bounds are in world space, like the vertices, so a pass can test them against the view
// frustum without a transform.
struct GpuBatch {
    std::shared_ptr<Material> material;
    bool receiveShadows = true;
    std::unique_ptr<GpuMesh> mesh;
    Bounds bounds;
};

}  // namespace

// Owns the GL state behind Renderer. Members are initialised in the order they are declared, so
// `dialect` has to stay above the programs built from it. The GL context must still be current
// when this is destroyed.
struct Renderer::Impl {
    Impl(const QualitySettings& settings, std::filesystem::path contentFolder)
        : quality(settings), dialect(contextDialect()), lit(dialect), depth(dialect), sky(dialect),
          particleProgram(dialect), post(dialect), interface(dialect, std::move(contentFolder)),
          maxSamples(maxColourSamples()), software(softwareRasteriser()) {
        glGenBuffers(1, &instanceBuffer);
        // A core profile refuses to draw with no vertex array bound. This one has no attributes
        // and serves the full-screen triangles of skyPass and postPass.
        glGenVertexArrays(1, &emptyVao);
        setPlainSurfaceDefaults();
        applyTextureQuality();
    }
    void applyTextureQuality() {
        textures.setSampling(quality.textureMipLimit, software ? 1.0f : static_cast<float>(quality.anisotropy));
    }
    ~Impl() {
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteBuffers(1, &instanceBuffer);
    }

    void rebuildStaticBatches(const RenderScene& scene);
    void gather(const RenderScene& scene, const Camera& camera, const Frustum& view, const Frustum* light);
    void shadowPass(const glm::mat4& lightViewProjection, const Frustum& light);
    void opaquePass(const Frustum& view);
    void skyPass(const Camera& camera, const glm::mat4& projection, const FrameLighting& lighting);
    void transparentPass(const Frustum& view);
    void postPass(const Camera& camera);
    void applyMaterial(const Material& material, bool receiveShadows);
    void draw(const GpuMesh& mesh, IndexRange range, std::size_t firstInstance, std::size_t count, bool shadow);

    QualitySettings quality;
    ShaderDialect dialect;
    LitProgram lit;
    DepthProgram depth;
    SkyProgram sky;
    ParticleProgram particleProgram;
    PostProgram post;
    UiPass interface;
    int maxSamples;
    bool software;
    MeshCache meshes;
    TextureCache textures;
    FrameTargets targets;
    ShadowMap shadowMap;
    ParticlePass particles;
    GLuint instanceBuffer = 0;
    GLuint emptyVao = 0;

    std::vector<GpuBatch> staticBatches;
    std::unique_ptr<GpuMesh> staticCasters;
    Bounds staticCasterBounds;
    // Scene revision the batches were built from. It means nothing until `batchesBuilt` is set,
    // since a new scene's revision could equal the initial 0.
    std::uint64_t batchRevision = 0;
    bool batchesBuilt = false;

    DrawQueue queue;
    // `instances` has one entry per dynamic instance kept this frame, and the queue refers to them
    // by index. `stream` is what gets uploaded, and a run's firstInstance counts entries in it.
    std::vector<InstanceData> instances;
    std::vector<InstanceData> stream;
    FrameStats stats;
    bool hasFrame = false;
    int framesSinceSweep = 0;
};

// Merges on the CPU, then uploads one mesh per batch and one for all casters. The old GPU meshes
// are dropped even if nothing replaces them.
void Renderer::Impl::rebuildStaticBatches(const RenderScene& scene) {
    StaticBatches built = buildStaticBatches(scene);
    staticBatches.clear();
    for (StaticBatch& batch : built.batches) {
        // A batch is created before its triangles are appended, so it stays empty when all its
        // instances are squashed flat.
        if (batch.mesh.positions.empty()) continue;
        const Bounds bounds = batch.mesh.bounds();
        staticBatches.push_back({batch.material, batch.receiveShadows, std::make_unique<GpuMesh>(batch.mesh), bounds});
    }
    // Reset first, so that a scene which has lost its last static caster does not go on throwing
    // the old shadow. `staticCasterBounds` is only meaningful while this mesh exists.
    staticCasters.reset();
    if (!built.shadowCasters.positions.empty()) {
        staticCasterBounds = built.shadowCasters.bounds();
        staticCasters = std::make_unique<GpuMesh>(built.shadowCasters);
    }
    batchRevision = scene.staticRevision();
    batchesBuilt = true;
}

// Culls the dynamic instances, queues their draws and uploads the instance data. It has to run
// before the passes, which read the queue and the buffer filled here. `light` is null when the
// frame has no shadows, and then nothing is queued as a caster.
void Renderer::Impl::gather(const RenderScene& scene, const Camera& camera, const Frustum& view,
                            const Frustum* light) {
    queue.clear();
    instances.clear();
    stream.clear();
    // Static draws pass 0 as their first instance, so the identity must stay the first entry.
    stream.push_back(makeInstance(glm::mat4(1.0f)));  // static batches are already in world space
    const glm::vec3 forward = camera.forward();
    scene.forEachInstance([&](const MeshInstance& instance) {
        if (instance.isStatic || !instance.visible || !instance.mesh) return;
        const GpuMesh* mesh = meshes.get(instance.mesh);
        if (!mesh) return;
        const Bounds box = transformBounds(mesh->bounds(), instance.world);
        const bool inView = view.intersects(box);
        // Tested apart from the view, because an object off screen can still throw a shadow into
        // it. Such an instance counts as culled but is still queued for the shadow map.
        const bool casts = light && instance.castShadows && light->intersects(box);
        if (!inView) ++stats.culledInstances;
        if (!inView && !casts) return;
        // Taken before the push, so it is the position the new entry will get.
        const auto index = static_cast<std::uint32_t>(instances.size());
        instances.push_back(makeInstance(instance.world));
        if (casts) queue.addShadowCaster(mesh, index);
        if (!inView) return;
        ++stats.visibleInstances;
        // Depth along the view axis, not straight-line distance: with the camera at the origin
        // looking along +z, a centre at (3, 0, 4) has depth 4, not 5.
        const float viewDepth = glm::dot(box.centre() - camera.position, forward);
        // Sub-meshes beyond the material list are not drawn: three sub-meshes with two materials
        // queue only the first two.
        const std::size_t count = std::min(mesh->subMeshes().size(), instance.materials.size());
        for (std::size_t s = 0; s < count; ++s) {
            if (const Material* material = instance.materials.get(s).get()) {
                queue.add(mesh, static_cast<std::uint32_t>(s), material, instance.receiveShadows, index, viewDepth);
            }
        }
    });
    queue.build(instances, stream);
    // The whole store is replaced each frame, so the buffer grows and shrinks with the stream and
    // no old entries remain.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(InstanceData)), stream.data(),
                 GL_STREAM_DRAW);
}

// Every mesh draw of the static batches and the queue goes through here, so the counters are kept
// in one place. An empty range or no instances issues no call.
void Renderer::Impl::draw(const GpuMesh& mesh, IndexRange range, std::size_t firstInstance, std::size_t count,
                          bool shadow) {
    if (range.count == 0 || count == 0) return;
    mesh.bind();
    // The instanced call takes no first-instance argument, so the attributes are pointed at the
    // run's first entry instead: run start 5 means an offset of 5 * sizeof(InstanceData) bytes.
    mesh.bindInstances(instanceBuffer, firstInstance * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(range.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    if (shadow) {
        ++stats.shadowDrawCalls;
    } else {
        // Three indices make a triangle, so 36 indices drawn for 10 instances add 120. Shadow
        // draws are left out of this figure but are included in drawCalls.
        stats.triangles += range.count / 3 * count;
    }
}

void Renderer::Impl::shadowPass(const glm::mat4& lightViewProjection, const Frustum& light) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer());
    glViewport(0, 0, shadowMap.size(), shadowMap.size());
    // glClear obeys the depth mask, so writing must be on before the clear or the old depths would
    // survive.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast, so that open shapes (panels, planes) still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so that rounding does not
    // make a surface shadow itself. It is switched off at the end of the pass, or the scene's own
    // depths would shift too.
    glPolygonOffset(1.5f, 3.0f);
    depth.program.use();
    setUniform(depth.viewProjection, lightViewProjection);
    // All static casters share one mesh, so they are drawn together or not at all.
    if (staticCasters && light.intersects(staticCasterBounds)) draw(*staticCasters, staticCasters->allIndices(), 0, 1, true);
    for (const DrawRun& run : queue.shadow()) draw(*run.mesh, run.range, run.firstInstance, run.instanceCount, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets the per-material uniforms and textures, so the lit program must be current. The per-frame
// uniforms set in render() are left alone. Colours are converted to linear here because lighting
// and blending work on linear values.
void Renderer::Impl::applyMaterial(const Material& material, bool receiveShadows) {
    setUniform(lit.colour, srgbToLinear(material.color));
    glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
    glBindTexture(GL_TEXTURE_2D, textures.get(material.mainTexture));
    glActiveTexture(GL_TEXTURE0 + kEmissionUnit);
    glBindTexture(GL_TEXTURE_2D, textures.get(material.emissionMap));
    setUniform(lit.uvScaleOffset, glm::vec4(material.mainTextureScale, material.mainTextureOffset));
    setUniform(lit.metallic, std::clamp(material.metallic, 0.0f, 1.0f));
    setUniform(lit.smoothness, std::clamp(material.smoothness, 0.0f, 1.0f));
    setUniform(lit.glossColour, srgbToLinear(material.glossColor));
    // Only negative parts are cut off. There is no upper clamp, so emission may go above 1 and is
    // left to tone mapping.
    setUniform(lit.emission, srgbToLinear(glm::max(material.emissionColor, glm::vec3(0.0f))));
    setUniform(lit.tint, srgbToLinear(material.tintColor));
    setUniform(lit.lit, material.lit ? 1.0f : 0.0f);
    setUniform(lit.receiveShadows, receiveShadows ? 1.0f : 0.0f);
    const BlendMode blend = material.effectiveBlend();
    setUniform(lit.additive, blend == BlendMode::Additive ? 1.0f : 0.0f);
    setUniform(lit.multiply, blend == BlendMode::Multiply ? 1.0f : 0.0f);
    // This mode expects colour already multiplied by alpha: 0.3 at alpha 0.5 over 0.8 gives 0.3 +
    // 0.5 * 0.8 = 0.7. Multiply scales what is there, so 0.5 over 0.8 gives 0.4. Opaque sets no
    // function, as blending is off in its pass.
    if (blend == BlendMode::Transparent) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (blend == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
    if (blend == BlendMode::Multiply) glBlendFunc(GL_DST_COLOR, GL_ZERO);
}

void Renderer::Impl::opaquePass(const Frustum& view) {
    for (const GpuBatch& batch : staticBatches) {
        // The blend mode is read at draw time rather than stored in the batch. transparentPass
        // makes the opposite test, so a visible batch is drawn by exactly one of the two.
        if (batch.material->effectiveBlend() != BlendMode::Opaque || !view.intersects(batch.bounds)) continue;
        applyMaterial(*batch.material, batch.receiveShadows);
        draw(*batch.mesh, batch.mesh->allIndices(), 0, 1, false);
        ++stats.staticBatches;
    }
    for (const DrawRun& run : queue.opaque()) {
        applyMaterial(*run.material, run.receiveShadows);
        draw(*run.mesh, run.range, run.firstInstance, run.instanceCount, false);
    }
}

// Runs after the opaque surfaces so that the depth test rejects sky pixels they already cover.
// With any other background the clear colour stays.
void Renderer::Impl::skyPass(const Camera& camera, const glm::mat4& projection, const FrameLighting& lighting) {
    if (camera.background != CameraBackground::Sky) return;
    glDisable(GL_CULL_FACE);
    // The depth buffer was cleared to the farthest value. GL_LESS would reject a sky lying exactly
    // there, while GL_LEQUAL lets it through.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky.program.use();
    sky.skyFog.set(lighting);
    // Dropping the translation makes the inverse turn screen positions into view directions, so
    // moving the camera does not shift the sky.
    const glm::mat4 rotationOnly(glm::mat3(camera.viewMatrix()));
    setUniform(sky.inverseViewRotationProjection, glm::inverse(projection * rotationOnly));
    setUniform(sky.sunDiscCos, lighting.sunDiscCos);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthFunc(GL_LESS);
}

// Surfaces are still tested against the opaque depths but write none, so one transparent surface
// cannot cut out another. Depth writing stays off for the particles, and render() turns it back on
// after them.
void Renderer::Impl::transparentPass(const Frustum& view) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const GpuBatch& batch : staticBatches) {
        if (batch.material->effectiveBlend() == BlendMode::Opaque || !view.intersects(batch.bounds)) continue;
        applyMaterial(*batch.material, batch.receiveShadows);
        draw(*batch.mesh, batch.mesh->allIndices(), 0, 1, false);
        ++stats.staticBatches;
    }
    for (const DrawRun& run : queue.transparent()) {
        applyMaterial(*run.material, run.receiveShadows);
        draw(*run.mesh, run.range, run.firstInstance, run.instanceCount, false);
    }
}

// Resolves the samples first, because the shader reads a plain texture. It then draws one triangle
// over the native-size output, which also scales the scene up when it was rendered smaller. The
// output framebuffer is left bound.
void Renderer::Impl::postPass(const Camera& camera) {
    targets.resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, targets.outputFramebuffer());
    glViewport(0, 0, targets.outputSize().x, targets.outputSize().y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    post.program.use();
    glActiveTexture(GL_TEXTURE0 + kSceneUnit);
    glBindTexture(GL_TEXTURE_2D, targets.resolvedTexture());
    setUniform(post.scene, kSceneUnit);
    setUniform(post.exposure, std::max(camera.toneMapping.exposure, 0.0f));
    setUniform(post.toneMapper, static_cast<int>(camera.toneMapping.mapper));
    setUniform(post.overlay, glm::clamp(camera.overlay.color, 0.0f, 1.0f));
    setUniform(post.overlayBlend, static_cast<int>(camera.overlay.blend));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

Renderer::Renderer(const QualitySettings& quality, std::filesystem::path contentFolder)
    : m_impl(std::make_unique<Impl>(quality, std::move(contentFolder))) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Renderer::~Renderer() = default;

void Renderer::setSpriteSource(std::function<const Image*(const std::string& path)> source) {
    m_impl->interface.setSpriteSource(std::move(source));
}

// Sampling settings have to be pushed to the texture cache. The rest is read from `quality` by the
// next render(), which also tries multi-sampling again if an earlier failure had turned it off.
void Renderer::setQuality(const QualitySettings& quality) {
    m_impl->quality = quality;
    m_impl->applyTextureQuality();
}

const QualitySettings& Renderer::quality() const { return m_impl->quality; }

const FrameStats& Renderer::lastFrameStats() const { return m_impl->stats; }

// Fixes the frame's sizes, batches, matrices and shadow fit first, then gathers and runs the
// passes. Each pass relies on GL state left by the one before, so their order matters.
void Renderer::render(const RenderScene& scene, const Camera& camera, glm::ivec2 pixelSize,
                      const ui::UiDrawList* interface, bool present) {
    const auto start = std::chrono::steady_clock::now();
    Impl& r = *m_impl;
    r.stats = FrameStats{};
    // Leaves the stats at zero and the previous output untouched, so captureFrame() still returns
    // the last real frame.
    if (pixelSize.x <= 0 || pixelSize.y <= 0) return;

    const float scale = std::clamp(r.quality.resolutionScale, 0.25f, 1.0f);
    // At scale 0.5 a 1920x1080 window gives a 960x540 scene. The lower limit of 1 matters for tiny
    // windows: one pixel at 0.25 would round to 0.
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(pixelSize) * scale)), glm::ivec2(1));
    const int samples = std::clamp(r.quality.msaaSamples, 1, r.maxSamples);
    try {
        r.targets.ensure(sceneSize, pixelSize, samples);
    } catch (const RenderError& error) {
        // With one sample there is nothing left to fall back to, so the error goes to the caller.
        // Otherwise the setting itself is lowered, so that later frames do not repeat the failing
        // attempt.
        if (samples == 1) throw;
        log::warning("render: {}; drawing without multi-sampling", error.what());
        r.quality.msaaSamples = 1;
        r.targets.ensure(sceneSize, pixelSize, 1);
    }
    if (!r.batchesBuilt || scene.staticRevision() != r.batchRevision) r.rebuildStaticBatches(scene);

    const float aspect = static_cast<float>(pixelSize.x) / static_cast<float>(pixelSize.y);
    const glm::mat4 projection = camera.projectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * camera.viewMatrix();
    const Frustum view(viewProjection);
    const FrameLighting lighting = frameLighting(scene.sun, scene.environment);

    // The quality settings can only lower what the sun asks for: Soft becomes Hard without soft
    // shadows, and either becomes None with shadows off.
    ShadowMode mode = r.quality.shadows ? scene.sun.shadows : ShadowMode::None;
    if (mode == ShadowMode::Soft && !r.quality.softShadows) mode = ShadowMode::Hard;
    const bool shadows = mode != ShadowMode::None && scene.sun.shadowStrength > 0.0f &&
                         glm::dot(lighting.sunColour, lighting.sunColour) > 0.0f;
    const int shadowSize = std::max(r.quality.shadowMapSize, 16);
    const ShadowFit fit = shadows ? fitShadow(camera, aspect, scene.sun.direction, scene.sun.shadowDistance, shadowSize)
                                  : ShadowFit{};
    const Frustum light(fit.viewProjection);
    // Without shadows a 1-texel map is kept, so the lit shader's shadow sampler still has a
    // texture to bind.
    r.shadowMap.ensure(shadows ? shadowSize : 1);

    r.gather(scene, camera, view, shadows ? &light : nullptr);

    // The previous frame's postPass turned depth testing off, so it is set again here.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    if (shadows) r.shadowPass(fit.viewProjection, light);

    glBindFramebuffer(GL_FRAMEBUFFER, r.targets.sceneFramebuffer());
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glDepthMask(GL_TRUE);
    const glm::vec3 clear = srgbToLinear(camera.backgroundColour);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see the winding note in mesh.hpp

    r.lit.program.use();
    r.lit.skyFog.set(lighting);
    setUniform(r.lit.viewProjection, viewProjection);
    setUniform(r.lit.cameraPosition, camera.position);
    setUniform(r.lit.ambientSky, lighting.ambientSky);
    setUniform(r.lit.ambientGround, lighting.ambientGround);
    r.lit.setPointLights(scene.pointLights, camera.position);
    setUniform(r.lit.mainTexture, kMainTextureUnit);
    setUniform(r.lit.emissionMap, kEmissionUnit);
    setUniform(r.lit.shadowMap, kShadowUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, r.shadowMap.texture());
    // Takes a world position straight to shadow-map coordinates: light clip -1 becomes 0 and +1
    // becomes 1, in depth as well.
    setUniform(r.lit.shadowMatrix, kClipToTexture * fit.viewProjection);
    // In order: strength (0 turns shadows off), soft flag, one texel in texture coordinates
    // (1/2048 for a 2048 map) and one and a half texels in metres.
    setUniform(r.lit.shadowParams,
               glm::vec4(shadows ? std::clamp(scene.sun.shadowStrength, 0.0f, 1.0f) : 0.0f,
                         mode == ShadowMode::Soft ? 1.0f : 0.0f, 1.0f / static_cast<float>(shadowSize),
                         fit.texelSize * 1.5f));

    r.opaquePass(view);
    r.skyPass(camera, projection, lighting);
    // skyPass may have made its own program current. Uniforms belong to their program, so the
    // values set above still hold.
    r.lit.program.use();
    r.transparentPass(view);

    r.particleProgram.program.use();
    r.particleProgram.skyFog.set(lighting);
    setUniform(r.particleProgram.viewProjection, viewProjection);
    setUniform(r.particleProgram.cameraPosition, camera.position);
    setUniform(r.particleProgram.cameraRight, camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f));
    setUniform(r.particleProgram.cameraUp, camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f));
    setUniform(r.particleProgram.ambientSky, lighting.ambientSky);
    setUniform(r.particleProgram.ambientGround, lighting.ambientGround);
    r.particles.draw(scene, camera.position, camera.forward(), r.particleProgram, r.stats);

    glDepthMask(GL_TRUE);
    r.postPass(camera);
    // Drawn after tone mapping and at native size, so exposure and resolution scale do not touch
    // the interface.
    if (interface) r.interface.draw(*interface, pixelSize, r.stats);
    if (present) {
        // Source and target have the same size, so this is a plain copy. The output keeps its
        // contents for captureFrame().
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.targets.outputFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, pixelSize.x, pixelSize.y, 0, 0, pixelSize.x, pixelSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    r.hasFrame = true;
    // glGetError hands back one recorded error per call, so it is called until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log::error("render: GL error {:#x} in the frame", error);
    }

    if (++r.framesSinceSweep >= kGarbageInterval) {
        r.framesSinceSweep = 0;
        r.meshes.collectGarbage();
        r.textures.collectGarbage();
    }
    // Read after the sweep, so textures just freed are not counted.
    r.stats.textureBytes = r.textures.gpuBytes();
    // Time spent issuing the frame on this thread; the GPU may still be working on it.
    r.stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Reads the output target, not the window, so it also works for frames rendered without `present`.
Image Renderer::captureFrame() const {
    const Impl& r = *m_impl;
    if (!r.hasFrame) return {};
    const glm::ivec2 size = r.targets.outputSize();
    Image image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.targets.outputFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom to top; images run top to bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle row stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(image.pixels.begin() + static_cast<long>(y * row),
                         image.pixels.begin() + static_cast<long>((y + 1) * row),
                         image.pixels.begin() + static_cast<long>((size.y - 1 - y) * row));
    }
    return image;
}

}  // namespace engine::render
