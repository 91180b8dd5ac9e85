#pragma once
#include <string>
#include <vector>

#include "src/scenes/hiding/hiding_place.hpp"

// A bush from which one animal of a shuffled list peeks out at a time. It keeps the zoom the
// scene gives it and moves nothing aside while the camera is on it.
class BushWithAnimalsController : public HidingPlace {
 public:
  std::vector<engine::Ref<engine::GameObject>> DoorsAndWindows;

  engine::Task<> AnimWhenAnimalHidden();
  engine::Task<> ShowAnimal();
  engine::Task<> HideAnimal();

  void Start() override;

 protected:
  engine::Task<> Hint() override { return AnimWhenAnimalHidden(); }
  engine::Task<> Reveal() override { return ShowAnimal(); }
  engine::Task<> Conceal() override { return HideAnimal(); }
  std::string HintState() const override { return "Movement"; }
};
