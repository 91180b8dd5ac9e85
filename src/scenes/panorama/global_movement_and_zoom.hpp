#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

class GlobalZoom;
class TouchInfo;

// The state of the scrolling world: a constant drift, the finger's last drag step, and
// whether the world moves at all. Every movable object reads it each frame and moves itself.
class GlobalMovementAndZoom : public engine::Component {
 public:
  // Raised after IsOn changed; the argument is the world component.
  using IsOnChangedEvent = engine::Listeners<GlobalMovementAndZoom&>;

  static std::shared_ptr<GlobalMovementAndZoom> GetInstance();

  // Movables drift left by 16 × xVelocity world units a second; the demo mode writes it.
  float xVelocity = 0.1f;
  // The tracked finger's drag step of this frame in world units (previous x − current x); every
  // movable subtracts it. A resting finger raises no drag event, so a step that came from one
  // lasts only for its own frame.
  float Offset = 0;
  bool IsSwipeActive = true;
  IsOnChangedEvent IsOnHasChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  bool SwipeIsOn() const { return _swipeIsOn; }
  void SetSwipeIsOn(bool on) { _swipeIsOn = on; }
  float ObjectXVelocity() const { return xVelocity * 16; }
  float LastDispached() const { return _lastDispached; }
  void SetLastDispached(float seconds) { _lastDispached = seconds; }
  void ResetLastDispached() { _lastDispached = 0; }

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void TouchInspector_OnSwipe(TouchInfo& touchInfo);
  void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
  void _globalZoom_FocusOn(const std::string& sender, const engine::Ref<engine::Transform>& target);
  void _globalZoom_FocusOff(const std::string& sender, const engine::Ref<engine::Transform>& target);

  int ExecutionOrder() const override { return -1001; }  // clears a stale step before touches come
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RestartTracking(int fingerId);
  void AddZoomHandlers(GlobalZoom& zoom);

  float _xVelocityInitial = 0.1f;
  bool _swipeIsOn = false;
  bool _isOn = true;
  std::optional<engine::Vector3> _prevPositionWorldPoint;
  std::optional<std::int64_t> _dragStepFrame;  // the frame whose drag event set Offset
  int _fingerId = 0;
  engine::Ref<GlobalZoom> _globalZoom;
  float _lastDispached = 0;
  engine::Subscription _touchHandler;
  engine::Subscription _swipeHandler;
  engine::Subscription _swipeMovingHandler;
  engine::Subscription _focusOnHandler;
  engine::Subscription _focusOffHandler;

  static engine::Ref<GlobalMovementAndZoom> _instance;
};
