/*
 * Counts balloon bursts and sets the fireworks off when enough of them fall into one time window.
 * Update runs the clock down and OnEventHandler raises the count; both start over through
 * ResetWindow, so count and clock begin together. The component is subscribed to bursts from
 * OnEnable to OnDisable.
 */
#include "src/scenes/balloons/firework_dispatcher_on_pop.hpp"

#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/util/scene_data.hpp"

void FireworkDispatcherOnPop::Start() { ResetWindow(); }

void FireworkDispatcherOnPop::OnEnable() {
  _eventAggregator = &Events::EventAggregator::Instance();
  _eventAggregator->SubscribeEvent(this);
}

void FireworkDispatcherOnPop::OnDisable() {
  // The pointer stays null until the first OnEnable.
  if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

void FireworkDispatcherOnPop::ResetWindow() {
  _ballonPopsCount = 0;
  _timeCounter = ResetPerEachSec;
}

void FireworkDispatcherOnPop::Update() {
  _timeCounter -= engine::Time::DeltaTime();
  if (_timeCounter < 0) ResetWindow();
}

void FireworkDispatcherOnPop::OnEventHandler(const BalloonPopped&) {
  ++_ballonPopsCount;
  // With the default PopLimit of 5 the fourth burst gets through, as 4 < 4 is false. A limit of 2
  // or less lets every burst through.
  if (_ballonPopsCount < PopLimit - 1) return;
  // Counting starts again even when the fireworks cannot go off.
  ResetWindow();
  SceneData::Require(FireworkController, *this, "FireworkController")->ExplodeAll().Forget();
}

namespace {
using F = FireworkDispatcherOnPop;
const engine::ComponentRegistration<F> registration("FireworkDispatcherOnPop",
                                                    {
                                                        engine::Field("FireworkController", &F::FireworkController),
                                                        engine::Field("PopLimit", &F::PopLimit),
                                                        engine::Field("ResetPerEachSec", &F::ResetPerEachSec),
                                                    });
}  // namespace
