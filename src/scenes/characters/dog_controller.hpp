#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The running dog: barks, sits panting, or runs out, turns and runs back barking.
class DogController : public FarmAnimalBase {
 public:
  std::shared_ptr<engine::AudioClip> GaspingSound;

  void Start() override;

  engine::Task<> Talk();
  engine::Task<> Seat();
  engine::Task<> Run();
  // One leg of the run, unguarded: "Walking" at full speed for cyclesCount × 800 ms.
  engine::Task<> Run(int cyclesCount);
  void TurnOut();
  void Stop();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  std::vector<Action> MakeActions() override;

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  int _direction = 1;
  int _velocity = 5;  // world units a second
};
