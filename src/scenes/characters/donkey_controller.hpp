#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The donkey: a silent "Talking" while its tap sequence plays the bray.
class DonkeyController : public FarmAnimalBase {
 public:
  engine::Task<> Talk();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  std::vector<Action> MakeActions() override;
  engine::Task<> RunTapSequence() override { return RunAnimationTalkFirst(true, true); }
};
