#pragma once
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "src/core/input/direction_enum.hpp"

// Wanders over the visible screen at random speeds, turning back at the screen's edges (and
// at MinY and MaxY) and flipping one direction now and then. A new direction shows in the
// motion at the next speed pick.
class RandomMovement : public engine::Component {
 public:
  std::optional<DirectionEnum> DirectionHorizontal;  // Left or Right; drawn when it starts if unset
  std::optional<DirectionEnum> DirectionVertical;    // Up or Down; drawn when it starts if unset
  float VelocityXMin = 0, VelocityXMax = 0;          // world units per second
  float VelocityYMin = 0, VelocityYMax = 0;
  float MinY = -99, MaxY = 99;  // world y limits beside the screen's
  float ConstantRotation = 0;   // degrees added to the heading
  bool RotateDuringMove = true;

  // The next speed pick is three times as fast (once, however often it is called).
  void MoveFaster() { _moveFaster = true; }

  engine::Vector3 Movement() const { return _movement; }

  void Start() override;
  void Update() override;

 private:
  void TurnAtEdges();
  void FlipAtRandom();
  void PickSpeed();

  float _inOneDirectionTimer = 0;
  float _inOneDirectionTimerSetpointInSec = 0.5f;
  float _randomDirectionChangerTimer = 0;
  float _randomDirectionChangerTimerSetpointInSec = 4;
  engine::Vector3 _movement;  // world units per second, z always 0
  bool _moveFaster = false;
};
