#pragma once
#include "engine/async/task.hpp"
#include "engine/core/math.hpp"
#include "src/core/spawners/objects_dispatcher.hpp"

// Spawns a row of copies on request, evenly from the left edge of its box to the right edge,
// each at a random height, one every DispatchDelayInMs.
class MultiObjectsDispatcher : public ObjectsDispatcher {
 public:
  int DispatchDelayInMs = 200;
  engine::Bounds BoundsToDispatch;
  int ElementsNo = 5;

  // Completes after the whole row has been spawned (and the delay after the last copy), or
  // quietly once the spawner is gone.
  engine::Task<> Dispatch();
};
