#pragma once
#include "engine/core/component.hpp"
#include "src/core/entities/entity_interfaces.hpp"

class SheepController;

// Groups three sheep for the demo mode, which has them speak one after another.
class SheepsFamilyController : public engine::Component, public IMovieObject {
 public:
  void Start() override;
  engine::Task<> PlayForMovie() final;

 private:
  engine::Ref<SheepController> _sheepBlack;
  engine::Ref<SheepController> _sheepWhite;
  engine::Ref<SheepController> _sheepSmall;
};
