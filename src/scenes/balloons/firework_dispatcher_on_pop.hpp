#pragma once
#include "engine/core/component.hpp"
#include "src/core/events/subscriber.hpp"
#include "src/scenes/balloons/balloon_popped.hpp"
#include "src/scenes/toys/firework_controller.hpp"

namespace Events {
class EventAggregator;
}

// Counts bursts in fixed windows of ResetPerEachSec; PopLimit - 1 of them in one window set the
// fireworks off.
class FireworkDispatcherOnPop : public engine::Component, public Events::ISubscriber<BalloonPopped> {
 public:
  engine::Ref<::FireworkController> FireworkController;
  int PopLimit = 5;
  float ResetPerEachSec = 1.0f;

  void OnEventHandler(const BalloonPopped& e) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ResetWindow();

  int _ballonPopsCount = 0;
  float _timeCounter = 0;
  Events::EventAggregator* _eventAggregator = nullptr;
};
