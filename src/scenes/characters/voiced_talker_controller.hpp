#pragma once
#include <vector>

#include "src/scenes/characters/farm_animal_base.hpp"

// An animal whose one action is its main sound with "Talking" for a set time, and whose movie
// part is that call, its name and, for some, the call again: the cow, the stork, the turkey.
class VoicedTalkerController : public FarmAnimalBase, public IMovieObject {
 public:
  engine::Task<> Talk();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }
  engine::Task<> PlayForMovie() final;

 protected:
  enum class CallsAfterName { No, Yes };
  VoicedTalkerController(int talkMs, CallsAfterName callsAfterName)
      : _talkMs(talkMs), _callsAfterName(callsAfterName) {}

  std::vector<Action> MakeActions() override;

 private:
  int _talkMs;
  CallsAfterName _callsAfterName;
};
