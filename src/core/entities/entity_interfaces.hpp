#pragma once
#include "engine/async/task.hpp"

// One-operation interfaces through which other components drive characters without knowing
// their classes. Each task completes when the performance ends.
class IEntityWithMainSound {
 public:
  virtual ~IEntityWithMainSound() = default;
  virtual engine::Task<> PlayMainSound() = 0;
};

class IHasMainAnimation {
 public:
  virtual ~IHasMainAnimation() = default;
  virtual engine::Task<> RunMainAnimation() = 0;
};

class IHasOnIdleAction {
 public:
  virtual ~IHasOnIdleAction() = default;
  virtual engine::Task<> RunOnIdle() = 0;
};

class IMovieObject {
 public:
  virtual ~IMovieObject() = default;
  virtual engine::Task<> PlayForMovie() = 0;
};
