/*
 * Shows one randomly chosen passenger and routes touches between it and the tractor. Start makes
 * the choice, and each touch is tested against the passenger first; what does not land on it goes
 * on to the base vehicle.
 */
#include "src/scenes/vehicles/tractor_controller.hpp"

#include <algorithm>
#include <random>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

void TractorController::Start() {
  VehicleP5Controller::Start();
  // All candidates are hidden first, so that only the drawn one shows, whatever the scene had
  // active.
  for (const auto& animal : MainAnimals)
    if (const auto a = animal.Lock()) a->gameObject()->SetActive(false);
  // Without candidates the upper bound size() - 1 below would wrap round; _mainAnimal stays empty
  // and touches go to the base class.
  if (MainAnimals.empty()) return;
  std::mt19937 generator(engine::Random::NextSeed());
  const auto index = std::uniform_int_distribution<std::size_t>(0, MainAnimals.size() - 1)(generator);
  _mainAnimal = MainAnimals[index];
  if (const auto passenger = _mainAnimal.Lock()) passenger->gameObject()->SetActive(true);
}

void TractorController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (const auto passenger = _mainAnimal.Lock()) {
    const auto hits =
        TouchInspector::GetHitsNames(touchInfo.StartPosition, /*useTaggable=*/true, /*useSingleTouch=*/true);
    const auto id = static_cast<std::int32_t>(passenger->transform()->GetInstanceID());
    if (touchInfo.Phase == engine::TouchPhase::Ended && std::find(hits.begin(), hits.end(), id) != hits.end()) {
      // A tap during the performance is swallowed: it neither restarts the passenger nor reaches
      // the tractor.
      if (!_mainAnimRunning) RunPassenger(passenger).Forget();
      return;
    }
  }
  VehicleP5Controller::TouchInspector_OnTouch(touchInfo);
}

// The shared pointer is taken by value so that the coroutine keeps the passenger alive while it
// waits.
engine::Task<> TractorController::RunPassenger(std::shared_ptr<EntityBaseP5> passenger) {
  _mainAnimRunning = true;
  auto performance = passenger->RunAnimation(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  co_await performance;
  _mainAnimRunning = false;
}

namespace {
const engine::ComponentRegistration<TractorController, VehicleP5Controller> registration(
    "TractorController", {engine::Field("MainAnimals", &TractorController::MainAnimals)});
}  // namespace
