/*
 * Dresses the \"FlowerHead\" picture with a randomly drawn sprite at the start and plays
 * OnShowSound; later taps play MainSound. The two sounds go through the same SoundManager and
 * carry a token that ends with the object. Touches are heard from OnEnable to OnDisable.
 */
#include "src/scenes/props/flower_standing_controller.hpp"

#include <random>

#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/props/named_sprite_renderer.hpp"

void FlowerStandingController::Start() {
  _flowerHead = NamedSpriteRenderer(*gameObject(), "FlowerHead");
  // An empty list keeps the present sprite without a warning. It must not reach the draw, where
  // size() - 1 would wrap round.
  if (ShowRandomFlower && !Flowers.empty()) {
    std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
    // The bounds are inclusive: four flowers draw an index from 0 to 3.
    const auto& flower = Flowers[std::uniform_int_distribution<std::size_t>(0, Flowers.size() - 1)(generator)];
    if (const auto head = _flowerHead.Lock())
      head->SetSprite(flower);
    else
      SceneData::Warn(*this, "no \"FlowerHead\" picture to show a flower on");
  }
  // Outside the branch above, so the flower sounds even when no sprite was changed.
  _soundManager.PlayOnce(OnShowSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
}

void FlowerStandingController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &FlowerStandingController::TouchInspector_OnTouch);
}

void FlowerStandingController::OnDisable() { _onTouch.Reset(); }

void FlowerStandingController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // Nothing here waits for an earlier sound, so each tap asks for MainSound again.
  if (touchInfo.WasOnlyClicked(*transform()))
    _soundManager.PlayOnce(MainSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
}

namespace {
using F = FlowerStandingController;
const engine::ComponentRegistration<F> registration("FlowerStandingController",
                                                    {engine::Field("MainSound", &F::MainSound),
                                                     engine::Field("OnShowSound", &F::OnShowSound),
                                                     engine::Field("ShowRandomFlower", &F::ShowRandomFlower),
                                                     engine::Field("Flowers", &F::Flowers)});
}  // namespace
