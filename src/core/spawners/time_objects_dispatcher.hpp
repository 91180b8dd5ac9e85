#pragma once
#include "engine/core/math.hpp"
#include "src/core/spawners/objects_dispatcher.hpp"

// Spawns a copy at a random point of its box every DispatchFrequencyInSecond seconds, at a
// point no nearer than MinLengthBetweenInstances to any live copy (a new point is drawn every
// frame until one is free).
class TimeObjectsDispatcher : public ObjectsDispatcher {
 public:
  int DispatchFrequencyInSecond = 30;
  engine::Bounds BoundsToDispatch;
  float MinLengthBetweenInstances = 0;

  float Timer() const { return _timer; }

  void Start() override;
  void Update() override;

 private:
  bool IsFree(engine::Vector3 point) const;

  float _timer = 0;  // seconds to the next copy
};
