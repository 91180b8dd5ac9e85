/*
 * Declares the kid goat as a farm animal that can also perform in the demo mode.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The kid goat: bleats, or hops and bleats.
class GoatSmallController : public FarmAnimalBase, public IMovieObject {
 public:
  engine::Task<> Talk();
  // Ends at once, without a hop, while another action runs.
  engine::Task<> Jump();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }
  engine::Task<> PlayForMovie() final;

 protected:
  std::vector<Action> MakeActions() override;
};
