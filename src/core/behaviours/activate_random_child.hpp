#pragma once
#include "engine/core/component.hpp"

// Activates one of its object's children, picked at random, when it starts; the others keep
// their state.
class ActivateRandomChild : public engine::Component {
 public:
  void Start() override;
};
