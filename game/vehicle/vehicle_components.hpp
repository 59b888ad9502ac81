#pragma once
// The engine components a car is built from, under the names the vehicle
// code uses.

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/render_assets.hpp"

namespace game {

using RigidBodyComponent = engine::physics::RigidBodyComponent;
using WheelColliderComponent = engine::physics::WheelColliderComponent;
using MeshRendererComponent = engine::render::MeshRenderer;
using ParticleSystemComponent = engine::render::ParticleSystemComponent;
using MaterialAsset = engine::render::MaterialAsset;
using TextureAsset = engine::render::TextureAsset;

}  // namespace game
