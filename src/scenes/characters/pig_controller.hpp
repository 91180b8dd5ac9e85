#pragma once
#include <string>

#include "engine/physics/rigidbody_2d.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// What the farm's pigs share: a tap that starts an action, the name and the grunt together;
// lying down for a while; and a stop that stands the pig still in its rest state.
class PigController : public FarmAnimalBase {
 public:
  void Start() override;

  engine::Task<> Lay();
  void Stop();

 protected:
  enum class BodyNeeded { No, Yes };  // Yes: a pig without a body warns when it stops
  PigController(int layMs, BodyNeeded bodyNeeded) : _layMs(layMs), _bodyNeeded(bodyNeeded) {}

  engine::Task<> RunTapSequence() override {
    return RunAnimation(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  }
  void Rest(const std::string&) override { Stop(); }

  engine::Ref<engine::Rigidbody2D> _rigidBody;

 private:
  int _layMs;
  BodyNeeded _bodyNeeded;
};
