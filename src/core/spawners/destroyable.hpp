#pragma once
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/spawners/i_destroyable.hpp"

class TouchInfo;

// The plain way to leave: destroys its object at once. With a lifetime, it destroys itself
// once that many seconds pass without a touch starting on it.
class Destroyable : public engine::Component, public IDestroyable {
 public:
  float TimeToDestroyInSec = 0;  // 0: no lifetime; counted down in place

  // Leaving is immediate, so there is never a leave in progress to report.
  bool DestroyInProgress() const override { return false; }
  engine::Task<> Destroy() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  float _timeToDestroyInSecTemp = 0;  // the lifetime a touch renews
  bool _timerIsOn = false;
  engine::Subscription _touchHandler;
};
