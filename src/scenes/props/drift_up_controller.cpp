#include "src/scenes/props/drift_up_controller.hpp"

#include <random>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/util/scene_data.hpp"

void DriftUpController::Start() {
  std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
  const int r = std::uniform_int_distribution<int>(_minDraw, _maxDraw - 1)(generator);
  const auto body = GetComponent<engine::Rigidbody2D>();
  if (!body) {
    SceneData::Warn(*this, "no Rigidbody2D to drift with");
    return;
  }
  // A float division: in whole numbers every draw would give no sideways speed at all.
  body->SetVelocity({-static_cast<float>(r) / 100.0f, Strength});
}
