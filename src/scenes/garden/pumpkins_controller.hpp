/*
 * Plugs a pumpkin into the patch: the base handles taps and sound, asking here for the vegetable
 * and its field name.
 */
#pragma once
#include "src/scenes/garden/pumpkin_controller.hpp"
#include "src/scenes/garden/vegetable_patch.hpp"

class PumpkinsController : public VegetablePatch {
 public:
  engine::Ref<PumpkinController> Pumpkin;

 protected:
  std::shared_ptr<EntityBaseP5> Vegetable() const override { return Pumpkin.Lock(); }
  std::string_view VegetableField() const override { return "Pumpkin"; }
};
