/*
 * Supplies the single voiced action and builds the movie part around it.
 */
#include "src/scenes/characters/voiced_talker_controller.hpp"

std::vector<EntityBaseP5::Action> VoicedTalkerController::MakeActions() {
  return {Bind(&VoicedTalkerController::Talk)};
}

engine::Task<> VoicedTalkerController::Talk() {
  return RunAction({ActionStep::StartClip(MainSound), ActionStep::PlayState("Talking"), ActionStep::Wait(_talkMs)});
}

engine::Task<> VoicedTalkerController::PlayForMovie() {
  std::vector<Action> steps{Bind(&VoicedTalkerController::Talk), Pause(200), SayName(), Pause(500)};
  // With Yes the order is call, 200 ms, name, 500 ms, call; with No it ends on the pause.
  if (_callsAfterName == CallsAfterName::Yes) steps.push_back(Bind(&VoicedTalkerController::Talk));
  return Perform(std::move(steps));
}
