#pragma once
#include "engine/core/component.hpp"

class FallingFruitController;

// Brings a fallen fruit back onto its tree after it has lain for a while, so a tree never
// runs out of fruit; a fruit whose tree has left the scene goes with it.
class FruitRegrowth : public engine::Component {
 public:
  float RegrowAfterSec = 6;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<FallingFruitController> _fruit;
  float _lyingSec = 0;
};
