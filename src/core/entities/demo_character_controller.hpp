#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/entities/entity_base_p5.hpp"

class TouchInfo;

// Which tap sequence of the base a tap on a demo character runs.
enum class DemoTapSequence { RunAnimation, RunAnimationTalkFirst, RunAnimationSoundFirst };

template <>
struct engine::EnumNames<DemoTapSequence> {
  static const std::vector<std::pair<std::string_view, DemoTapSequence>>& Get() {
    static const std::vector<std::pair<std::string_view, DemoTapSequence>> names{
        {"RunAnimation", DemoTapSequence::RunAnimation},
        {"RunAnimationTalkFirst", DemoTapSequence::RunAnimationTalkFirst},
        {"RunAnimationSoundFirst", DemoTapSequence::RunAnimationSoundFirst}};
    return names;
  }
};

// A tappable character made only of scene data, for the scene that shows the tap sequences
// before the farm's own animals exist: one action (a clip and an animator state for a fixed
// time, then back to "Main") and the tap sequence chosen per object.
class DemoCharacterController : public EntityBaseP5 {
 public:
  std::shared_ptr<engine::AudioClip> ActionSound;
  std::string ActionState = "Talking";
  int ActionDurationMs = 1000;
  DemoTapSequence TapSequence = DemoTapSequence::RunAnimationTalkFirst;
  bool PlayBackgroundClip = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  engine::Task<> RunMainAnimation() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Task<> PlayAction();

  engine::Subscription _onTouch;
};
