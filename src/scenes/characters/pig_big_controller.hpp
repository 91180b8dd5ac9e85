#pragma once
#include <vector>

#include "engine/physics/rigidbody_2d.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The big pig: lies down for a while, or grunts.
class PigBigController : public FarmAnimalBase {
 public:
  void Start() override;

  engine::Task<> Lay();
  engine::Task<> Talk();
  void Stop();

 protected:
  std::vector<Action> MakeActions() override;
  engine::Task<> RunTapSequence() override { return RunAnimation(true, true); }
  void Rest(const std::string&) override { Stop(); }

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody;
};
