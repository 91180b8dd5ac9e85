#include "src/scenes/characters/sheeps_family_controller.hpp"

#include <array>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/scenes/characters/sheep_controller.hpp"

namespace {

std::shared_ptr<SheepController> Child(engine::Transform& family, const std::string& name) {
  const auto child = family.Find(name);
  return child ? child->gameObject()->GetComponent<SheepController>() : nullptr;
}

}  // namespace

void SheepsFamilyController::Start() {
  _sheepBlack = Child(*transform(), "Sheep Black");
  _sheepWhite = Child(*transform(), "Sheep White");
  _sheepSmall = Child(*transform(), "Sheep Small");
}

engine::Task<> SheepsFamilyController::PlayForMovie() {
  // A sheep missing from the family, or gone since, is skipped.
  // A named array, not a braced list: GCC 12 can end a braced list's life across a co_await.
  const std::array<const engine::Ref<SheepController>*, 3> family{&_sheepBlack, &_sheepWhite, &_sheepSmall};
  for (const auto* sheep : family) {
    if (const auto live = sheep->Lock()) {
      auto talk = live->Talk();
      co_await talk;
    }
  }
}

namespace {
const engine::ComponentRegistration<SheepsFamilyController> registration("SheepsFamilyController");
}  // namespace
