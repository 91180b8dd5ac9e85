/*
 * Ties the patch to one cucumber: the two overrides give the base class the vegetable itself and
 * the name of its field.
 */
#pragma once
#include "src/scenes/garden/cucumber_controller.hpp"
#include "src/scenes/garden/vegetable_patch.hpp"

class CucumbersController : public VegetablePatch, public IMovieObject {
 public:
  engine::Ref<CucumberController> Cucumber;
  engine::Task<> PlayForMovie() final;

 protected:
  std::shared_ptr<EntityBaseP5> Vegetable() const override { return Cucumber.Lock(); }
  std::string_view VegetableField() const override { return "Cucumber"; }
};
