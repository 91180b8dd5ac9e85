#pragma once
#include "src/core/behaviours/behaviour_base.hpp"

// Deactivates its own object after a delay.
class BehaviourSetInactive : public BehaviourBase {
 public:
  int DelayMs = 0;

 protected:
  engine::Task<> Perform(engine::CancellationToken destroyed) override;
};
