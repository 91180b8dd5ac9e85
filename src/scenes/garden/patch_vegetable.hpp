#pragma once
#include "src/scenes/characters/farm_animal_base.hpp"

// A vegetable that grows in a patch: the patch takes the taps and hands them on, so the
// vegetable never listens to touches itself.
class PatchVegetable : public FarmAnimalBase {
 public:
  void OnEnable() override {}
  void OnDisable() override {}

 protected:
  // The growers' demo turn: the growth starts, the name follows, then a pause to watch it.
  engine::Task<> GrowForMovie(Action grow);
};
