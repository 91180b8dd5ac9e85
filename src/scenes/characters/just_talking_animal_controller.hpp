#pragma once
#include <vector>

#include "src/scenes/characters/farm_animal_base.hpp"

// An animal set up wholly in the scene: a silent "Talking" for as long as its main sound
// lasts, while its tap sequence plays that sound.
class JustTalkingAnimalController : public FarmAnimalBase {
 public:
  int MainSoundLengthInMs = 0;
  bool PlayBackgroundMusic = true;

  engine::Task<> Talk();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

  void Awake() override;

 protected:
  std::vector<Action> MakeActions() override;
  engine::Task<> RunTapSequence() override {
    return RunAnimationTalkFirst(PlayBackgroundMusic, /*playMainSound=*/true);
  }
};
