/*
 * Scrolls the texture of the object's renderer along x while the world is on. Awake gives the
 * renderer a material of its own and keeps a pointer to it, Start looks up the world, and Update
 * then shifts that material's offset each frame; without a renderer or a world, nothing scrolls.
 */
#include "src/scenes/panorama/scroll_background.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

void ScrollBackground::Awake() {
  const auto renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  // An instance of its own: a shared material would scroll every renderer that names it.
  const auto& shared = renderer->GetMaterial();
  _material = engine::Material::Create(shared ? shared->GetShader().name : engine::Shader::Default().name);
  if (shared) _material->SetMainTextureOffset(shared->MainTextureOffset());
  renderer->SetMaterial(_material);
}

void ScrollBackground::Start() { _world = GlobalMovementAndZoom::GetInstance(); }

void ScrollBackground::Update() {
  const auto world = _world.Lock();
  if (!world || !world->IsOn() || !_material) return;
  engine::Vector2 offset = _material->MainTextureOffset();
  // With offsetVelocityFactor 16, a world Offset of 1.6 shifts the texture by 0.1; the divisor
  // must not be zero.
  offset.x += world->Offset / offsetVelocityFactor + engine::Time::DeltaTime() * world->xVelocity * xVelocityFactor;
  _material->SetMainTextureOffset(offset);
}

namespace {
const engine::ComponentRegistration<ScrollBackground> registration(
    "ScrollBackground", {engine::Field("xVelocityFactor", &ScrollBackground::xVelocityFactor),
                         engine::Field("offsetVelocityFactor", &ScrollBackground::offsetVelocityFactor)});
}  // namespace
