/*
 * Joins a patch with a movie turn: taps and sound go through the base, while the typed Watermelon
 * reference lets PlayForMovie reach the watermelon's own.
 */
#pragma once
#include "src/scenes/garden/vegetable_patch.hpp"
#include "src/scenes/garden/watermelon_controller.hpp"

class WatermelonsController : public VegetablePatch, public IMovieObject {
 public:
  engine::Ref<WatermelonController> Watermelon;
  engine::Task<> PlayForMovie() final;

 protected:
  std::shared_ptr<EntityBaseP5> Vegetable() const override { return Watermelon.Lock(); }
  std::string_view VegetableField() const override { return "Watermelon"; }
};
