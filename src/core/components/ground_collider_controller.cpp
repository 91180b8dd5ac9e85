#include "src/core/components/ground_collider_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"

void GroundColliderController::Start() { PlaceAtBottom().Forget(); }

engine::Task<> GroundColliderController::PlaceAtBottom() {
  auto delay = engine::DelayTimer(500);
  co_await delay;
  // A timer runs on after its object is gone: then there is nothing left to place.
  const auto owner = OwnerOrNull();
  if (!owner || owner->IsDestroyed()) co_return;
  const auto camera = engine::Camera::Main();
  if (!camera) co_return;
  owner->transform()->SetPosition({0, -camera->OrthographicSize(), 0});
}

namespace {
const engine::ComponentRegistration<GroundColliderController> registration("GroundColliderController");
}  // namespace
