#pragma once
#include <vector>

#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The small pig: lies down, eats, or trots off and turns back at the walls of its pen.
class PigSmallController : public FarmAnimalBase {
 public:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Task<> Lay();
  engine::Task<> Eat();
  engine::Task<> Run() { return Run(3); }
  engine::Task<> Run(int cyclesCount);
  void TurnOut();
  void Stop();

 protected:
  std::vector<Action> MakeActions() override;
  engine::Task<> RunTapSequence() override { return RunAnimation(true, true); }
  void Rest(const std::string&) override { Stop(); }

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  int _direction = -1;
  int _velocity = 3;  // world units a second
};
