#pragma once
#include <vector>

#include "engine/physics/rigidbody_2d.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The ball: every tap kicks it up and toward the middle of the world, even in mid-air.
class BallControllerP5 : public FarmAnimalBase {
 public:
  float Force = 10;
  float Torque = 10;

  void Start() override;
  engine::Task<> Jump();

 protected:
  std::vector<Action> MakeActions() override;
  engine::Task<> RunTapSequence() override {
    return RunAnimationSoundFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  }

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody2d;
};
