#pragma once
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/entities/entity_base_p5.hpp"

class TouchInfo;

// What the elephant, the crocodile and the giraffe share: a plain tap runs the animal's tap
// sequence. Their actions have no running guard, so taps overlap; every step that touches
// the animal goes through its object first, so a sequence that outlives the animal ends at
// its next step with MissingReferenceError instead of playing on something gone.
class JungleAnimalBase : public EntityBaseP5 {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 protected:
  virtual engine::Task<> RunTapSequence() {
    return RunAnimationTalkFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
  }

  static void PlayState(const engine::Component& owner, const engine::Ref<engine::Animator>& animator,
                        const std::string& state);
  // Plays a clip once through the animal's sound player, bound to its destruction.
  engine::Task<> PlayClip(std::shared_ptr<engine::AudioClip> clip);

 private:
  engine::Subscription _onTouch;
};
