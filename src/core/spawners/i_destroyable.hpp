#pragma once
#include "engine/async/task.hpp"

// A spawned object that leaves with its own animation when a spawner or a critter asks it to.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  // True while the object is already leaving, so that nobody asks it twice.
  virtual bool DestroyInProgress() const = 0;
  // Completes when the object has gone, or when its leaving sequence has ended.
  virtual engine::Task<> Destroy() = 0;
};
