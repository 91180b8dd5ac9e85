/*
 * Sends a tap to the IBehaviour components on the same object. They are collected anew at each
 * tap, so nothing is cached between taps. OnClick is virtual, so a derived figure can replace the
 * choice and keep the hit test.
 */
#include "src/scenes/props/background_animal.hpp"

#include <random>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "src/core/behaviours/i_behaviour.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void BackgroundAnimal::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &BackgroundAnimal::TouchInspector_OnTouch);
}

void BackgroundAnimal::OnDisable() { _onTouch.Reset(); }

void BackgroundAnimal::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) OnClick(touchInfo);
}

void BackgroundAnimal::OnClick(TouchInfo& /*touch*/) {
  std::vector<IBehaviour*> behaviours;
  // The cast finds behaviours by interface, whatever their component class is.
  for (const auto& component : gameObject()->Components())
    if (auto* behaviour = dynamic_cast<IBehaviour*>(component.get())) behaviours.push_back(behaviour);
  if (behaviours.empty()) {
    SceneData::Warn(*this, "no behaviour to run");
    return;
  }
  // A single behaviour runs whatever BehavioursRandomPlay says.
  if (behaviours.size() == 1) {
    behaviours.front()->Run().Forget();
    return;
  }
  // With several behaviours and the random draw off, a tap runs none of them.
  if (!BehavioursRandomPlay) return;
  std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
  // Both bounds are inclusive: three behaviours draw an index from 0 to 2.
  const auto index = std::uniform_int_distribution<std::size_t>(0, behaviours.size() - 1)(generator);
  behaviours[index]->Run().Forget();
}

namespace {
const engine::ComponentRegistration<BackgroundAnimal> registration(
    "BackgroundAnimal", {engine::Field("BehavioursRandomPlay", &BackgroundAnimal::BehavioursRandomPlay)});
}  // namespace
