#pragma once
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/scenes/characters/action_step.hpp"
#include "src/scenes/characters/missing_reference_warning.hpp"

class TouchInfo;

// What the farm animals share: actions made of timed steps that end in a rest state ("Main"
// unless told), a tap that runs the animal's tap sequence, and scripted performances for the
// demo mode.
class FarmAnimalBase : public EntityBaseP5 {
 public:
  // Whether an action's running flag stays set until its clip has ended as well.
  enum class ClipWait { No, Yes };

  // Off for an animal that a group takes the taps for (the mud, the small pig's add-on): its
  // own handler would answer the same tap a second time.
  bool HandlesOwnTaps = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 protected:
  // The actions in the order the random pick numbers them.
  virtual std::vector<Action> MakeActions() = 0;
  // What a plain tap runs; the animals whose reaction for the games is the tap's return it
  // from RunMainAnimation as well.
  virtual engine::Task<> RunTapSequence() {
    return RunAnimationTalkFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/false);
  }

  // Refused at once while another action runs; otherwise the steps, then Rest. After the
  // object is destroyed the action ends at its next step with MissingReferenceError.
  engine::Task<> RunAction(std::vector<ActionStep> steps, ClipWait clipWait = ClipWait::No,
                           std::string restState = "Main");
  // How an action ends; an animal that walks also stands still here.
  virtual void Rest(const std::string& state) { PlayState(state); }
  void PlayState(const std::string& state);
  // Runs the steps one after another, each waited for.
  engine::Task<> Perform(std::vector<Action> steps);
  static Action Pause(int ms);
  Action SayName();
  void WarnMissing(const std::string& what) { _missing.Warn(*this, what); }

  engine::Ref<engine::Animator> _animator;

 private:
  engine::Subscription _onTouch;
  MissingReferenceWarning _missing;
};
