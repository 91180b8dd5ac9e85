#pragma once
#include "engine/core/component.hpp"

// Sets a flock of ducks walking when it starts: those on its object and its active children.
class DucksController : public engine::Component {
 public:
  void Start() override;
};
