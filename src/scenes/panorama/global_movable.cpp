/*
 * Shifts the object each frame by the step that WorldStepThisFrame yields for the shared world and
 * this component's switch; without a step the frame is skipped.
 */
#include "src/scenes/panorama/global_movable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/world_step.hpp"

void GlobalMovable::Start() { _world = GlobalMovementAndZoom::GetInstance(); }

void GlobalMovable::Update() {
  const auto world = _world.Lock();
  const auto dx = WorldStepThisFrame(world.get(), IsOn);
  if (!dx) return;
  const auto self = transform();
  if (StopWhenOutOfScreen && !UnityHelper::IsTargetVisible(gameObject())) {
    const float x = self->Position().x;
    // Equal signs mean moving away from x = 0: at x = -12 a step of -0.1 is dropped while +0.1 is
    // applied. At exactly x = 0 a step either way passes.
    if ((*dx > 0 && x > 0) || (*dx < 0 && x < 0)) return;
  }
  // In the transform's own space, as a local-axis translate.
  self->SetPosition(self->Position() + self->Right() * *dx);
}

namespace {
const engine::ComponentRegistration<GlobalMovable> registration("GlobalMovable",
                                                                {engine::Field("IsOn", &GlobalMovable::IsOn),
                                                                 engine::Field("StopWhenOutOfScreen",
                                                                               &GlobalMovable::StopWhenOutOfScreen)});
}  // namespace
