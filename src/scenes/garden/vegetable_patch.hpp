#pragma once
#include <memory>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/core/entities/entity_interfaces.hpp"

class TouchInfo;

// A patch takes the taps for the vegetable growing in it and speaks for it to the photo
// frame. A patch whose vegetable is missing says so once and otherwise does nothing.
class VegetablePatch : public engine::Component, public IEntityWithMainSound {
 public:
  engine::Task<> PlayMainSound() final;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The vegetable as the scene data gives it (null when missing or gone), and the name of
  // the field that gives it.
  virtual std::shared_ptr<EntityBaseP5> Vegetable() const = 0;
  virtual std::string_view VegetableField() const = 0;
  // The live vegetable; null, with one warning for the patch, when there is none.
  std::shared_ptr<EntityBaseP5> Held();

 private:
  bool _warned = false;
  engine::Subscription _onTouch;
};
