#pragma once
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/behaviours/behaviour_anim_and_sound.hpp"

class TouchInfo;

// Scenery that runs the BehaviourAnimAndSound of its own object when tapped; the behaviour
// itself refuses a tap while it is still running.
class AnimAndSoundOnTap : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Task<> RunClickAndSound();

  engine::Ref<BehaviourAnimAndSound> _clickAndSound;
  engine::Subscription _onTouch;
};
