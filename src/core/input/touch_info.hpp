#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "src/core/input/direction_enum.hpp"

// The gesture record of one finger (the mouse is finger -1), reused for every gesture of that
// finger id: handlers that keep it see it change.
class TouchInfo {
 public:
  explicit TouchInfo(int fingerId) : _fingerId(fingerId) {}

  bool IsSwipe = false;
  engine::Vector3 StartPosition;  // screen pixels, bottom-left origin
  engine::Vector3 EndPosition;
  std::vector<std::int32_t> StartInstancesIds;  // transforms hit where the gesture began
  std::vector<std::int32_t> EndInstancesIds;
  DirectionEnum Direction = DirectionEnum::Up;
  engine::TouchPhase Phase = engine::TouchPhase::Began;
  float TotalDistanceVertical = 0;
  float TotalDistanceHorizontal = 0;
  engine::Vector3 PrevPosition;

  int FingerId() const { return _fingerId; }
  float AllowSwipeBreaksLessThanMs() const { return _allowSwipeBreaksLessThanMs; }
  void SetSwipeBreakDelay(float delayInMs) { _allowSwipeBreaksLessThanMs = delayInMs; }

  float TotalDistance() const { return TotalDistanceHorizontal + TotalDistanceVertical; }
  // Converted through the main camera each time they are read; the origin when there is none.
  engine::Vector3 StartPositionWorldPoint() const;
  engine::Vector3 EndPositionWorldPoint() const;

  // The tap test: the gesture ended, was no swipe, and began over the given transform.
  bool WasOnlyClicked(const engine::Transform& transformWitchWasClicked) const;

 private:
  int _fingerId;
  float _allowSwipeBreaksLessThanMs = 0;
};
