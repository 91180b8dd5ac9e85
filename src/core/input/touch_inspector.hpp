#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/input/touch_info.hpp"

// The touch dispatcher of a scene. Every frame it turns the touches (or, with no finger down,
// the mouse as finger -1) into one TouchInfo per finger, lists the objects under the finger,
// tells taps from swipes and raises the three process-wide events. Components add handlers
// when enabled and remove them when disabled; each decides for itself whether a touch is its.
class TouchInspector : public engine::Component {
 public:
  using Event = engine::Listeners<TouchInfo&>;
  static Event OnTouch;
  static Event OnSwipe;
  static Event OnSwipeMoving;

  float minDistanceForSwipe = 20;
  bool UseTaggable = true;

  int ExecutionOrder() const override { return -1000; }  // before everything that reads touches
  void Update() override;

  // Instance ids of the transforms under a screen point; with useTaggable and useSingleTouch,
  // narrowed to the objects of the first "singleTouch_p{0}" priority tag present under it.
  static std::vector<std::int32_t> GetHitsNames(engine::Vector3 touchPosition, bool useTaggable, bool useSingleTouch);
  static std::vector<std::int32_t> GetHitsNamesTaggable(engine::Vector3 touchPosition, bool useSingleTouch);
  static std::vector<std::int32_t> GetHitsNamesUnityTags(engine::Vector3 touchPosition);

  TouchInfo& GetOrAddTouchInfo(int fingerId);
  void DetectTouch(TouchInfo& touchInfo);
  void DetectOrUpdateSwipe(TouchInfo& touchInfo, bool moving);
  void SendSwipe(TouchInfo& touchInfo, bool moving);
  bool SwipeDistanceCheckMet(const TouchInfo& touchInfo) const {
    return touchInfo.TotalDistance() > minDistanceForSwipe;
  }
  static bool IsVerticalSwipe(const TouchInfo& t) { return t.TotalDistanceVertical > t.TotalDistanceHorizontal; }
  static float HorizontalMovementDistance(const TouchInfo& t) { return std::abs(t.EndPosition.x - t.PrevPosition.x); }
  static float VerticalMovementDistance(const TouchInfo& t) { return std::abs(t.EndPosition.y - t.PrevPosition.y); }

  bool DelayOn() const { return _delayOn; }

 private:
  void ProcessTouches();
  void ProcessMouse();
  void Began(TouchInfo& info, engine::Vector3 position);
  void Moved(TouchInfo& info, engine::Vector3 position);
  void UpdateEnd(TouchInfo& info, engine::Vector3 position);
  void Ended(TouchInfo& info, bool logBreak);
  // A swipe end is held back, in case the finger comes down again, only for one record at a
  // time; any other finger's move or held end delivers it before it goes.
  bool IsHeld(const TouchInfo& info) const;
  void ClearHoldBy(const TouchInfo& info);
  void DeliverHeldEnd();
  void CountDownHold();

  std::map<int, std::unique_ptr<TouchInfo>> _touches;
  bool _delayOn = false;
  float _delayTimer = 0;
  TouchInfo* _lastDelayedTouchInfo = nullptr;
};
