/*
 * Puts a randomly drawn sprite on the \"Flower5\" picture once, at the start.
 */
#include "src/scenes/props/flower_controller.hpp"

#include <random>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/props/named_sprite_renderer.hpp"

void FlowerController::Start() {
  // With the flag off the picture keeps the sprite it came with, and nothing is looked up or
  // warned about.
  if (!SetRandomFlower) return;
  const auto head = NamedSpriteRenderer(*gameObject(), "Flower5");
  // The empty list must be caught before the draw: Flowers.size() - 1 is unsigned and would wrap
  // to a huge index.
  if (!head || Flowers.empty()) {
    SceneData::Warn(*this, "needs a \"Flower5\" picture and at least one of Flowers");
    return;
  }
  std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
  head->SetSprite(Flowers[std::uniform_int_distribution<std::size_t>(0, Flowers.size() - 1)(generator)]);
}

namespace {
const engine::ComponentRegistration<FlowerController> registration(
    "FlowerController", {engine::Field("Flowers", &FlowerController::Flowers),
                         engine::Field("SetRandomFlower", &FlowerController::SetRandomFlower)});
}  // namespace
