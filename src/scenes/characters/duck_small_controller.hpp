#pragma once
#include <vector>

#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// A duck that waddles along for good and turns back at the walls of its walk.
class DuckSmallController : public FarmAnimalBase {
 public:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Task<> Talk();
  void Walk(float velocityLeft);
  void TurnOut();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  std::vector<Action> MakeActions() override;
  engine::Task<> RunTapSequence() override {
    return RunAnimationTalkFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  }

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};
