#pragma once
#include <vector>

#include "src/scenes/characters/farm_animal_base.hpp"

// An animal that holds a silent "Talking" for a set time while its tap sequence plays its main
// sound: the donkey, the horse, the sheep.
class SilentTalkerController : public FarmAnimalBase {
 public:
  engine::Task<> Talk();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  explicit SilentTalkerController(int talkMs) : _talkMs(talkMs) {}

  std::vector<Action> MakeActions() override;
  engine::Task<> RunTapSequence() override {
    return RunAnimationTalkFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  }

 private:
  int _talkMs;
};
