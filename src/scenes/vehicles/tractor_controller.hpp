#pragma once
#include <vector>

#include "src/scenes/vehicles/vehicle_p5_controller.hpp"

// The tractor carries one passenger, picked when it starts; a tap on the passenger makes the
// passenger perform instead of the tractor.
class TractorController : public VehicleP5Controller {
 public:
  std::vector<engine::Ref<EntityBaseP5>> MainAnimals;

  engine::Ref<EntityBaseP5> Passenger() const { return _mainAnimal; }

  void TouchInspector_OnTouch(TouchInfo& touchInfo) override;
  void Start() override;

 private:
  engine::Task<> RunPassenger(std::shared_ptr<EntityBaseP5> passenger);

  engine::Ref<EntityBaseP5> _mainAnimal;
};
