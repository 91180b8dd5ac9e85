#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

// Shows one of several texts (objects), picked at random when the scene starts.
class RandomTextSelector : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Texts;

  void Start() override;
};
