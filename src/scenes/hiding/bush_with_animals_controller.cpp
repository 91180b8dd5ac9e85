/*
 * Sets up a bush and maps its hint, reveal and hide onto animator states. The shared HidingPlace
 * sequence calls these through Hint, Reveal and Conceal, so the timing, flags and photo live in
 * the base and only the state names live here.
 */
#include "src/scenes/hiding/bush_with_animals_controller.hpp"

#include "engine/core/registry.hpp"
#include "src/core/util/list_helper.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"

void BushWithAnimalsController::Start() {
  SetQuestionMarkActive(false);
  FindParts();
  DeactivateAnimalsAndActivate(DoorsAndWindows);
  ListenToZoom(/*withFocusOn=*/false);
  // Shuffled once, before the first turn is chosen; an empty list leaves index 0, which
  // CurrentAnimal answers with null.
  ListHelper::Shuffle(Animals);
  ChangeAnimal(0);
}

engine::Task<> BushWithAnimalsController::AnimWhenAnimalHidden() { return HintWith("Movement"); }

engine::Task<> BushWithAnimalsController::ShowAnimal() { return ComeOutWith("ShowAnimal"); }

engine::Task<> BushWithAnimalsController::HideAnimal() { return GoInWith("HideAnimal"); }

namespace {
const engine::ComponentRegistration<BushWithAnimalsController> registration(
    "BushWithAnimalsController",
    {engine::Field("Animals", &BushWithAnimalsController::Animals),
     engine::Field("Notes", &BushWithAnimalsController::Notes),
     engine::Field("QuestionMark", &BushWithAnimalsController::QuestionMark),
     engine::Field("DoorsAndWindows", &BushWithAnimalsController::DoorsAndWindows),
     engine::Field("PhotoFrameController", &BushWithAnimalsController::PhotoFrameController)});
}  // namespace
