/*
 * Swings a rocket round a centre that Start fixes once; Update then turns it by an angle scaled
 * with the frame time.
 */
#include "src/scenes/props/rocket_controller.hpp"

#include <random>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"

void RocketController::Start() {
  _radiusFactor = 1;
  if (RandomDirection) {
    std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
    // Of the numbers 0 to 99 half are even, so each side is equally likely.
    if (std::uniform_int_distribution<int>(0, 99)(generator) % 2 == 0) _radiusFactor = -1;
  }
  _point = {transform()->Position().x + Radius * static_cast<float>(_radiusFactor), 0, 0};
}

void RocketController::Update() {
  // The factor flips the turn along with the side: with Velocity -10 and factor -1 it turns at +10
  // degrees per second, the mirror image of the other path.
  transform()->RotateAround(_point, {0, 0, 1},
                            Velocity * engine::Time::DeltaTime() * static_cast<float>(_radiusFactor));
}

namespace {
using R = RocketController;
const engine::ComponentRegistration<R> registration("RocketController",
                                                    {engine::Field("Velocity", &R::Velocity),
                                                     engine::Field("RandomDirection", &R::RandomDirection),
                                                     engine::Field("Radius", &R::Radius)});
}  // namespace
