/*
 * Supplies the single action, which holds "Talking" for _talkMs and starts no clip itself.
 */
#include "src/scenes/characters/silent_talker_controller.hpp"

std::vector<EntityBaseP5::Action> SilentTalkerController::MakeActions() {
  return {Bind(&SilentTalkerController::Talk)};
}

engine::Task<> SilentTalkerController::Talk() {
  return RunAction({ActionStep::PlayState("Talking"), ActionStep::Wait(_talkMs)});
}
