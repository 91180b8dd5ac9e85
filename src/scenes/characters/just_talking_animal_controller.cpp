/*
 * Shows "Talking" for a length set in the scene and leaves the sound to the tap sequence. Awake
 * corrects a negative length in place, so that Talk can use the field as it stands.
 */
#include "src/scenes/characters/just_talking_animal_controller.hpp"

#include <string>

#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"

using Step = ActionStep;

void JustTalkingAnimalController::Awake() {
  // A negative length cannot be waited for; the animal still answers, without holding "Talking".
  if (MainSoundLengthInMs < 0) {
    engine::Log::Warning(gameObject()->Path() + ": MainSoundLengthInMs " + std::to_string(MainSoundLengthInMs) +
                         " is below 0, taken as 0");
    // Overwrites the field itself: -5 is 0 from here on.
    MainSoundLengthInMs = 0;
  }
}

std::vector<EntityBaseP5::Action> JustTalkingAnimalController::MakeActions() {
  return {Bind(&JustTalkingAnimalController::Talk)};
}

engine::Task<> JustTalkingAnimalController::Talk() {
  // The length is read at each call. At 1200 the state holds for 1200 ms; at 0 the wait is skipped
  // and rest follows at once.
  return RunAction({Step::PlayState("Talking"), Step::Wait(MainSoundLengthInMs)});
}

namespace {
const engine::ComponentRegistration<JustTalkingAnimalController, EntityBaseP5> registration(
    "JustTalkingAnimalController",
    {
        engine::Field("MainSoundLengthInMs", &JustTalkingAnimalController::MainSoundLengthInMs),
        engine::Field("PlayBackgroundMusic", &JustTalkingAnimalController::PlayBackgroundMusic),
    });
}  // namespace
