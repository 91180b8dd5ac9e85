#pragma once
#include <vector>

#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

class GlobalMovementAndZoom;

// An animal that keeps its own place on the screen while the world drifts by: it goes with
// the finger while the world is dragged and slides back to its place over two seconds after.
class MainAnimal : public FarmAnimalBase {
 public:
  void Start() override;
  void Update() override;
  void OnDisable() override;

  engine::Task<> Talk();
  void _globalMovement_IsOnHasChanged(GlobalMovementAndZoom& world);

 protected:
  std::vector<Action> MakeActions() override;

 private:
  engine::Vector3 _basePostion;
  engine::Ref<GlobalMovementAndZoom> _globalMovement;
  float _lerpTimeElapsed = 0;
  float _lerpDuration = 2;  // seconds
  engine::Subscription _isOnHandler;
};
