#pragma once
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/characters/pig_controller.hpp"

// The small pig: lies down, eats, or trots off and turns back at the walls of its pen; without
// a body it trots on the spot.
class PigSmallController : public PigController {
 public:
  PigSmallController() : PigController(/*layMs=*/2200, BodyNeeded::No) {}

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Task<> Eat();
  engine::Task<> Run() { return Run(3); }
  engine::Task<> Run(int cyclesCount);
  void TurnOut();

 protected:
  std::vector<Action> MakeActions() override;

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  int _direction = -1;
  int _velocity = 3;  // world units a second
};
