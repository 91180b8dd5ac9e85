#pragma once
#include <string>

#include "engine/async/task.hpp"

// A timed thing an object does when it is tapped, run by the tap triggers of its object
// (BoxController, BehaviourOnClick) or by scene components that hold one.
class IBehaviour {
 public:
  virtual ~IBehaviour() = default;
  virtual const std::string& Name() const = 0;
  virtual bool IsRunning() const = 0;
  // Completes when the action is over, or at once when the run is refused.
  virtual engine::Task<> Run() = 0;
};
