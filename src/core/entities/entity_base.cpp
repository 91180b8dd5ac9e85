/*
 * Filters the shared touch event down to finished taps meant for this object, then runs the speech
 * bubble and the tap animation side by side. The event handler starts a coroutine and lets it go;
 * IsRunning covers that coroutine until both parts are over and turns further taps away. A
 * subclass can replace MainAnimationAsync alone and keep the filter and the bubble.
 */
#include "src/core/entities/entity_base.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/running_flag.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/input/touch_inspector_helper.hpp"
#include "src/core/util/scene_data.hpp"

void EntityBase::Awake() {
  _animator = GetComponent<engine::Animator>();
  // Looks at direct children only and stops at the first match. Without a bubble the reference
  // stays empty and a tap runs the animation alone.
  for (const auto& child : transform()->Children()) {
    if (child->Name() != "talkBubble") continue;
    _talkBubbleCtrl = child->GetComponent<TalkBubbleController>();
    break;
  }
}

void EntityBase::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &EntityBase::TouchInspector_OnTouch);
}

void EntityBase::OnDisable() { _onTouch.Reset(); }

void EntityBase::TouchInspector_OnTouch(TouchInfo& touchInfo) { TouchInspector_OnTouchAsync(touchInfo).Forget(); }

// An open bubble under the finger takes the tap first, then the high-priority objects, and
// only when there is neither does everything under the finger count.
bool EntityBase::IsMeantForMe(const TouchInfo& touchInfo) const {
  const auto& hits = touchInfo.EndInstancesIds;
  auto candidates = TouchInspectorHelper::WithTaggableTag(hits, "talkBubble");
  if (candidates.empty()) {
    // Hits of the two high-priority tags are pooled, so neither tag outranks the other.
    candidates = TouchInspectorHelper::WithTaggableTag(hits, "highPriorityTouch");
    const auto shapes = TouchInspectorHelper::WithTaggableTag(hits, "highPriorityTouchShapes");
    candidates.insert(candidates.end(), shapes.begin(), shapes.end());
  }
  // For hits 7 and 9 with only 9 tagged as high priority, the candidates are just 9 and object 7
  // ignores the tap; with neither tagged, both accept it.
  if (candidates.empty()) candidates = hits;
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  return std::find(candidates.begin(), candidates.end(), self) != candidates.end();
}

engine::Task<> EntityBase::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
  if (touchInfo.Phase != engine::TouchPhase::Ended || touchInfo.IsSwipe) co_return;
  // IsRunning blocks a tap only while OnlyOneOnimationAtOnce is set; a subclass that clears it
  // lets tap animations overlap.
  if (!IsMeantForMe(touchInfo) || (IsRunning && OnlyOneOnimationAtOnce)) co_return;
  const auto touchPoint = touchInfo.EndPosition;  // the record changes with the finger's next gesture
  RunningFlag running(IsRunning);
  const auto bubble = _talkBubbleCtrl.Lock();
  // Started before the animation but awaited after it, so the two overlap and the tap counts as
  // running until the slower one ends.
  auto showBubble = bubble ? bubble->Show() : engine::CompletedTask();
  auto animation = MainAnimationAsync(touchPoint);
  co_await animation;
  co_await showBubble;
}

engine::Task<> EntityBase::MainAnimationAsync(engine::Vector3 /*touchPoint*/) {
  // Taken before the wait, so that it can still be asked once the object is gone; the check below
  // then keeps the code from requiring an animator that no longer exists.
  const auto destroyed = GetCancellationTokenOnDestroy();
  SceneData::Require(_animator, *this, "Animator")->Play("Main");
  auto sound = _mainSoundManager.PlayOnce(OnClickSound, destroyed, OnClickSoundVolume);
  co_await sound;
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(_animator, *this, "Animator")->Play("Empty");
}

namespace {
const engine::ComponentRegistration<EntityBase> registration(
    "EntityBase", {
                      engine::Field("OnClickSound", &EntityBase::OnClickSound),
                      engine::Field("OnClickSoundVolume", &EntityBase::OnClickSoundVolume),
                  });
}  // namespace
