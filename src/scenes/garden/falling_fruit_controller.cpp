/*
 * A tap or a collision with another fruit drops this one through FallingDownPhisics, which also
 * keeps the fallen state; the sounds and the sprite are handled here. Once it has fallen, contacts
 * with the object named GroundObjectName play a limited number of bounce sounds.
 * ChangeSpriteToNext undoes the fall and starts that count again.
 */
#include "src/scenes/garden/falling_fruit_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "src/core/components/changable_sprite.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/garden/falling_down_phisics.hpp"

void FallingFruitController::Start() {
  _fallingDownPhisics = GetComponent<FallingDownPhisics>();
  _changableSprite = GetComponent<ChangableSprite>();
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  _startPosition = transform()->Position();
  // Without it Fallen() stays false: a tap still plays FallingSound, but nothing drops and no
  // bounce is heard.
  if (!_fallingDownPhisics) SceneData::Warn(*this, "no FallingDownPhisics, the fruit cannot fall");
}

void FallingFruitController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &FallingFruitController::TouchInspector_OnTouch);
}

void FallingFruitController::OnDisable() { _onTouch.Reset(); }

bool FallingFruitController::Fallen() const {
  const auto physics = _fallingDownPhisics.Lock();
  return physics && physics->Fallen();
}

void FallingFruitController::FallDown() {
  _soundManager.PlayOnce(FallingSound, gameObject()->GetCancellationTokenOnDestroy(), 1.0f).Forget();
  if (const auto physics = _fallingDownPhisics.Lock()) physics->FallDown();
}

void FallingFruitController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.Phase != engine::TouchPhase::Ended || touchInfo.IsSwipe) return;
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  if (std::find(hits.begin(), hits.end(), self) == hits.end()) return;
  // A fruit that is already down ignores the tap, so FallingSound is not repeated while it lies
  // there.
  if (!Fallen()) FallDown();
}

void FallingFruitController::OnCollisionEnter2D(engine::Collision2D& collision) {
  const auto other = collision.gameObject.Lock();
  if (!other) return;
  // Whether the other fruit is falling is not asked: two hanging fruit that touch both drop.
  if (!Fallen() && other->GetComponent<FallingFruitController>()) FallDown();
  // Every contact with a living object is passed on, since Bounce itself drops those that are not
  // with the ground or come before the fall.
  Bounce(*other);
}

void FallingFruitController::OnTriggerEnter2D(engine::Collider2D& other) {
  // The ground may be a trigger instead of a solid collider; both kinds of contact share one
  // bounce count.
  if (const auto object = other.OwnerOrNull()) Bounce(*object);
}

void FallingFruitController::Bounce(const engine::GameObject& other) {
  if (other.Name() != GroundObjectName || _bounced >= kMaxBounceSounds || !Fallen()) return;
  // Counts 0 and 1 both give full volume, 2 gives 0.5 and the last one, 7, about 0.14. Count 0 is
  // handled apart because it cannot be divided by.
  const float volume = _bounced == 0 ? 1.0f : 1.0f / static_cast<float>(_bounced);
  _soundManager.PlayOnce(BounceSound, gameObject()->GetCancellationTokenOnDestroy(), volume).Forget();
  ++_bounced;
}

void FallingFruitController::ChangeSpriteToNext() {
  // The position is restored before StopFalling, because the new joint takes its anchor from it.
  // The velocity is cleared so that the speed of the fall does not pull at that joint.
  transform()->SetPosition(_startPosition);
  if (const auto body = _rigidBody.Lock()) body->SetVelocity({0, 0});
  SceneData::Require(_fallingDownPhisics, *this, "FallingDownPhisics")->StopFalling();
  if (const auto sprite = _changableSprite.Lock()) sprite->ChangeSpriteToNext();
  _bounced = 0;
}

namespace {
const engine::ComponentRegistration<FallingFruitController> registration(
    "FallingFruitController", {
                                  engine::Field("FallingSound", &FallingFruitController::FallingSound),
                                  engine::Field("BounceSound", &FallingFruitController::BounceSound),
                                  engine::Field("GroundObjectName", &FallingFruitController::GroundObjectName),
                              });
}  // namespace
