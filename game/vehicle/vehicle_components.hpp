#pragma once
// The engine components a car is built from, under the names the vehicle
// code uses.

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"

namespace game {

using RigidBodyComponent = engine::physics::RigidBodyComponent;
using WheelColliderComponent = engine::physics::WheelColliderComponent;

}  // namespace game

// ---- provisional, until the renderer's scene components exist ----
#include <memory>
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_slots.hpp"
#include "engine/render/texture.hpp"

namespace game {

class MaterialAsset final : public engine::Asset {
public:
    static constexpr const char* kAssetKind = "material";
    engine::render::Material material;
};
class TextureAsset final : public engine::Asset {
public:
    static constexpr const char* kAssetKind = "texture";
    std::shared_ptr<const engine::render::Texture> texture;
};
class MeshRendererComponent final : public engine::Reflected<MeshRendererComponent, engine::Component> {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    engine::render::MaterialSlots materials;
};
class ParticleSystemComponent final : public engine::Reflected<ParticleSystemComponent, engine::Component> {
public:
    static constexpr const char* kTypeName = "ParticleSystem";
    int emitted = 0;
};
inline engine::render::Material& materialOf(MaterialAsset& a) { return a.material; }
inline engine::render::MaterialSlots& materialSlotsOf(MeshRendererComponent& r) { return r.materials; }
inline std::shared_ptr<const engine::render::Texture> textureOf(const TextureAsset& t) { return t.texture; }
inline void emitParticles(ParticleSystemComponent& p, int n) { p.emitted += n; }

}  // namespace game
