/*
 * Supplies the tomato half of a patch: a typed reference for the scene, handed to the base as an
 * EntityBaseP5.
 */
#pragma once
#include "src/scenes/garden/tomato_controller.hpp"
#include "src/scenes/garden/vegetable_patch.hpp"

class TomatosController : public VegetablePatch {
 public:
  engine::Ref<TomatoController> Tomato;

 protected:
  std::shared_ptr<EntityBaseP5> Vegetable() const override { return Tomato.Lock(); }
  std::string_view VegetableField() const override { return "Tomato"; }
};
