#pragma once
#include <memory>

#include "engine/core/game_object.hpp"
#include "src/scenes/jungle/jungle_animal_base.hpp"

// A giraffe on a springy body: every tap gives the body a push and the giraffe sways.
class JunlgeGirrafeController : public JungleAnimalBase {
 public:
  engine::Ref<engine::GameObject> Solver;  // carries the 2D rigid body that is pushed

  void Awake() override;
  engine::Task<> Bounce();
  engine::Task<> RunMainAnimation() override {
    return RunAnimationSoundFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  }

 protected:
  engine::Task<> RunTapSequence() override {
    return RunAnimationSoundFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  }
};
