/*
 * Declares the calf as a farm animal that can also give a scripted performance.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The calf: moos or rings its bell.
class CowSmallController : public FarmAnimalBase, public IMovieObject {
 public:
  // Filled through the registered field; RingBell plays it.
  std::shared_ptr<engine::AudioClip> BellSound;

  engine::Task<> Talk();
  // Ends at once, without ringing, while another action runs.
  engine::Task<> RingBell();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }
  engine::Task<> PlayForMovie() final;

 protected:
  std::vector<Action> MakeActions() override;
};
