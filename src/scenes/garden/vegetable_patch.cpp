/*
 * Passes taps and sound requests on a patch to the vegetable a subclass supplies. Both paths go
 * through Held, which warns at the first miss and stays silent at later ones.
 */
#include "src/scenes/garden/vegetable_patch.hpp"

#include <string>

#include "engine/core/listeners.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

std::shared_ptr<EntityBaseP5> VegetablePatch::Held() {
  // Looked up on each call, so a vegetable that goes away later is noticed.
  auto vegetable = Vegetable();
  if (!vegetable && !_warned) {
    _warned = true;
    SceneData::Warn(*this, "no " + std::string(VegetableField()) + " in the patch");
  }
  return vegetable;
}

engine::Task<> VegetablePatch::PlayMainSound() {
  if (const auto vegetable = Held()) return vegetable->PlayMainSound();
  // A missing vegetable gives a finished task, so a caller can still await it.
  return engine::CompletedTask();
}

void VegetablePatch::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!touchInfo.WasOnlyClicked(*transform())) return;
  if (const auto vegetable = Held()) vegetable->RunAnimation(true, true).Forget();
}

void VegetablePatch::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &VegetablePatch::TouchInspector_OnTouch);
}

void VegetablePatch::OnDisable() { _onTouch.Reset(); }
