/*
 * Shifts the animal along with the world's swipe and eases its x back to the starting place
 * afterwards. Start records that place and subscribes to the world's on/off change, which switches
 * the idle state; Update does the moving and does nothing without a world. The walking variant is
 * registered here too.
 */
#include "src/scenes/characters/main_animal.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/scenes/characters/walking_animal.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

using Step = ActionStep;

void MainAnimal::Start() {
  FarmAnimalBase::Start();
  _basePostion = transform()->Position();
  _globalMovement = GlobalMovementAndZoom::GetInstance();
  if (const auto animator = _animator.Lock()) animator->Play("Main");
  if (const auto world = _globalMovement.Lock())
    _isOnHandler = world->IsOnHasChanged.Subscribe(*this, &MainAnimal::_globalMovement_IsOnHasChanged);
  else
    WarnMissing("GlobalMovementAndZoom");
}

std::vector<EntityBaseP5::Action> MainAnimal::MakeActions() { return {Bind(&MainAnimal::Talk)}; }

engine::Task<> MainAnimal::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(1500)}, ClipWait::No, "Empty");
}

void MainAnimal::Update() {
  const auto world = _globalMovement.Lock();
  if (!world) return;
  const auto self = transform();
  if (world->SwipeIsOn() && world->IsOn()) {
    self->SetPosition(self->Position() + self->Right() * -world->Offset);
    // Held at 0 during the swipe, so the way back starts afresh when it ends.
    _lerpTimeElapsed = 0;
    return;
  }
  if (_lerpTimeElapsed >= _lerpDuration) return;
  const float t = std::clamp(_lerpTimeElapsed / _lerpDuration, 0.0f, 1.0f);
  auto position = self->Position();
  // Covers the share t of the distance still left, not of the whole: 4 units away at t = 0.25
  // moves 1 and leaves 3. Only x returns; y and z stay.
  position.x += (_basePostion.x - position.x) * t;
  self->SetPosition(position);
  _lerpTimeElapsed += engine::Time::DeltaTime();
}

void MainAnimal::OnDisable() {
  // Drops the tap subscription; without this call a disabled animal would still answer taps.
  FarmAnimalBase::OnDisable();
  _isOnHandler.Reset();
}

void MainAnimal::_globalMovement_IsOnHasChanged(GlobalMovementAndZoom& world) {
  const auto animator = _animator.Lock();
  if (!animator) return;
  // When the world goes off, only "Main" gives way to "Empty", so a "Talking" in progress is not
  // cut short.
  if (world.IsOn())
    animator->Play("Main");
  else if (animator->CurrentStateName(0) == "Main")
    animator->Play("Empty");
}

namespace {
const engine::ComponentRegistration<MainAnimal, FarmAnimalBase> mainReg("MainAnimal");
const engine::ComponentRegistration<WalkingAnimal, MainAnimal> walkingReg("WalkingAnimal");
}  // namespace
