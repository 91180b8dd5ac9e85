/*
 * Draws one child index when the component starts and activates that child's object, or only warns
 * when there are no children.
 */
#include "src/core/behaviours/activate_random_child.hpp"

#include <random>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"

void ActivateRandomChild::Start() {
  const auto self = transform();
  const int count = self->ChildCount();
  if (count == 0) {
    SceneData::Warn(*this, "no children to activate");
    return;
  }
  std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
  // Both bounds are inclusive: three children give 0, 1 or 2. With no children the range would be
  // invalid, so the zero check must stay ahead of this.
  const int index = std::uniform_int_distribution<int>(0, count - 1)(generator);
  self->GetChild(index)->gameObject()->SetActive(true);
}

namespace {
const engine::ComponentRegistration<ActivateRandomChild> registration("ActivateRandomChild");
}  // namespace
