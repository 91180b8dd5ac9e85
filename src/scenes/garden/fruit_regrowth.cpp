/*
 * Update polls the fruit each frame, adds up the time it lies fallen and, at RegrowAfterSec,
 * either hangs it back or destroys its game object.
 */
#include "src/scenes/garden/fruit_regrowth.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/garden/falling_down_phisics.hpp"
#include "src/scenes/garden/falling_fruit_controller.hpp"

void FruitRegrowth::Start() {
  _fruit = GetComponent<FallingFruitController>();
  if (!_fruit) SceneData::Warn(*this, "no FallingFruitController to bring back");
}

void FruitRegrowth::Update() {
  const auto fruit = _fruit.Lock();
  if (!fruit || !fruit->Fallen()) {
    // Only one unbroken fall is timed: a fruit that hangs again starts from zero at its next drop.
    _lyingSec = 0;
    return;
  }
  _lyingSec += engine::Time::DeltaTime();
  if (_lyingSec < RegrowAfterSec) return;
  _lyingSec = 0;
  const auto physics = GetComponent<FallingDownPhisics>();
  // This is asked first because StopFalling, reached through ChangeSpriteToNext, fails when the
  // starting parent is gone. A fruit that began without a parent can still go back.
  if (physics && physics->CanHangBack())
    fruit->ChangeSpriteToNext();
  else
    engine::Destroy(std::static_pointer_cast<engine::Object>(gameObject()));
}

namespace {
const engine::ComponentRegistration<FruitRegrowth> registration("FruitRegrowth",
                                                                {engine::Field("RegrowAfterSec",
                                                                               &FruitRegrowth::RegrowAfterSec)});
}  // namespace
