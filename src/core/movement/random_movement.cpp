/*
 * Moves an object along a velocity that is redrawn about twice a second. Start fills in the
 * directions left unset; Update then advances both timers and runs TurnAtEdges, FlipAtRandom and
 * PickSpeed in that order. The first two change only the wanted directions, and PickSpeed alone
 * turns these into _movement, which the closing translate uses.
 */
#include "src/core/movement/random_movement.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"

namespace {

constexpr float kZeroSqr = 9.99999944E-11f;  // the engine's vector equality
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void RandomMovement::Start() {
  if (!DirectionHorizontal)
    DirectionHorizontal = engine::Random::Range(0, 100) % 2 == 0 ? DirectionEnum::Right : DirectionEnum::Left;
  // A remainder of 0 is rarer by three than by two, so an unset vertical direction comes out Up
  // about twice as often as Down.
  if (!DirectionVertical)
    DirectionVertical = engine::Random::Range(0, 100) % 3 == 0 ? DirectionEnum::Down : DirectionEnum::Up;
}

void RandomMovement::TurnAtEdges() {
  const auto camera = engine::Camera::Main();
  if (!camera) return;
  const auto world = transform()->Position();
  const auto viewport = camera->WorldToViewportPoint(world);
  // The visible screen spans 0 to 1 on both viewport axes. The checks run each frame, so while the
  // object is outside, a random flip is overruled on the next one.
  if (viewport.x > 1) DirectionHorizontal = DirectionEnum::Left;
  if (viewport.x < 0) DirectionHorizontal = DirectionEnum::Right;
  if (viewport.y > 1 || world.y > MaxY) DirectionVertical = DirectionEnum::Down;
  if (viewport.y < 0 || world.y < MinY) DirectionVertical = DirectionEnum::Up;
}

void RandomMovement::FlipAtRandom() {
  if (_randomDirectionChangerTimer <= _randomDirectionChangerTimerSetpointInSec) return;
  _randomDirectionChangerTimer = 0;
  if (engine::Random::Range(0, 100) % 2 == 1)
    DirectionVertical = DirectionVertical == DirectionEnum::Up ? DirectionEnum::Down : DirectionEnum::Up;
  else
    DirectionHorizontal = DirectionHorizontal == DirectionEnum::Right ? DirectionEnum::Left : DirectionEnum::Right;
}

void RandomMovement::PickSpeed() {
  // A zero _movement forces a pick at once, whatever the timer says, so the object does not stand
  // still for the rest of the half second.
  if (_inOneDirectionTimer <= _inOneDirectionTimerSetpointInSec &&
      engine::Vector3::Dot(_movement, _movement) >= kZeroSqr)
    return;
  _inOneDirectionTimer = 0;
  float sx = engine::Random::Range(VelocityXMin, VelocityXMax);
  float sy = engine::Random::Range(VelocityYMin, VelocityYMax);
  if (_moveFaster) {
    sx *= 3;
    sy *= 3;
  }
  // The draws give the size and the direction gives the sign: a draw of 2 with Left makes x = -2.
  _movement = {DirectionHorizontal == DirectionEnum::Right ? sx : -sx,
               DirectionVertical == DirectionEnum::Up ? sy : -sy, 0};
  // The heading is measured from the x axis: a movement of (1, 1) is 45 degrees, and a
  // ConstantRotation of 90 makes it 135.
  if (RotateDuringMove)
    transform()->SetRotation(
        engine::Quaternion::Euler(0, 0, ConstantRotation + std::atan2(_movement.y, _movement.x) * kDegreesPerRadian));
  _moveFaster = false;
}

void RandomMovement::Update() {
  const float dt = engine::Time::DeltaTime();
  _inOneDirectionTimer += dt;
  _randomDirectionChangerTimer += dt;
  TurnAtEdges();
  FlipAtRandom();
  PickSpeed();
  transform()->Translate(_movement * dt);
}

namespace {
const engine::ComponentRegistration<RandomMovement> registration(
    "RandomMovement",
    {engine::Field("DirectionHorizontal", &RandomMovement::DirectionHorizontal),
     engine::Field("DirectionVertical", &RandomMovement::DirectionVertical),
     engine::Field("VelocityXMin", &RandomMovement::VelocityXMin),
     engine::Field("VelocityXMax", &RandomMovement::VelocityXMax),
     engine::Field("VelocityYMin", &RandomMovement::VelocityYMin),
     engine::Field("VelocityYMax", &RandomMovement::VelocityYMax), engine::Field("MinY", &RandomMovement::MinY),
     engine::Field("MaxY", &RandomMovement::MaxY), engine::Field("ConstantRotation", &RandomMovement::ConstantRotation),
     engine::Field("RotateDuringMove", &RandomMovement::RotateDuringMove)});
}  // namespace
