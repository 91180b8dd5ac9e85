/*
 * Moves a particle emitter after a finger and switches its material on request. Swipe events claim
 * a finger and move the emitter, while touch events release that finger again. The two handlers
 * share the active finger and the last position, and both are subscribed only while the component
 * is enabled.
 */
#include "src/scenes/sky/moving_particle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/particles/particle_system_renderer.hpp"
#include "engine/render/camera.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
// Measured on each axis by itself: a move of 15 px across and 15 px up stays below it.
constexpr float kStepPixels = 20;
}

void MovingParticleController::OnEnable() {
  _onSwipeMoving =
      TouchInspector::OnSwipeMoving.Subscribe(*this, &MovingParticleController::TouchInspector_OnSwipeMoving);
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &MovingParticleController::TouchInspector_OnTouch);
}

void MovingParticleController::OnDisable() {
  _onSwipeMoving.Reset();
  _onTouch.Reset();
}

void MovingParticleController::SetBubbleMaterial() { SetMaterial(Bubble); }
void MovingParticleController::SetStarMaterial() { SetMaterial(Star); }

// The renderer is looked up on each call, and a missing one gives a warning and leaves everything
// else running.
void MovingParticleController::SetMaterial(const std::shared_ptr<engine::Material>& material) {
  const auto renderer = GetComponent<engine::ParticleSystemRenderer>();
  if (!renderer) {
    SceneData::Warn(*this, "there is no ParticleSystemRenderer to take the material");
    return;
  }
  renderer->SetMaterial(material);
}

void MovingParticleController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  // Swipe events arrive for the whole screen, so those that did not start on this object are
  // dropped.
  if (std::find(hits.begin(), hits.end(), self) == hits.end()) return;
  // The first finger keeps the emitter; a second one that also started on it is ignored until the
  // first is released.
  if (_activeFingerId && *_activeFingerId != touchInfo.FingerId()) return;
  _activeFingerId = touchInfo.FingerId();
  const auto position = touchInfo.EndPosition;
  // The first event of a drag has no earlier position to measure from, so it only records one.
  if (_lastPosition && (std::abs(position.x - _lastPosition->x) > kStepPixels ||
                        std::abs(position.y - _lastPosition->y) > kStepPixels)) {
    if (const auto camera = engine::Camera::Main()) {
      auto world = camera->ScreenToWorldPoint(position);
      // Only x and y follow the finger; the emitter keeps its own depth instead of the one the
      // camera conversion gives.
      world.z = transform()->Position().z;
      transform()->SetPosition(world);
    }
    if (OnClickSound)
      _mainSoundManager.PlayOnce(OnClickSound, GetCancellationTokenOnDestroy(), OnClickSoundVolume).Forget();
  }
  _lastPosition = position;
}

void MovingParticleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!_activeFingerId || *_activeFingerId != touchInfo.FingerId()) return;
  if (touchInfo.Phase != engine::TouchPhase::Ended && touchInfo.Phase != engine::TouchPhase::Canceled) return;
  // Both are cleared together: a kept finger id would shut out other fingers, and a kept position
  // would let the next drag be measured from the end of this one.
  _lastPosition.reset();
  _activeFingerId.reset();
}

namespace {
const engine::ComponentRegistration<MovingParticleController> registration(
    "MovingParticleController", {
                                    engine::Field("OnClickSound", &MovingParticleController::OnClickSound),
                                    engine::Field("OnClickSoundVolume", &MovingParticleController::OnClickSoundVolume),
                                    engine::Field("Star", &MovingParticleController::Star),
                                    engine::Field("Bubble", &MovingParticleController::Bubble),
                                });
}  // namespace
