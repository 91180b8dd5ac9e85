#pragma once
#include "engine/core/component.hpp"

// Routes unobserved failures of the frame-loop sequences to one quiet handler.
class UniTaskManager : public engine::Component {
 public:
  void Start() override;
};
