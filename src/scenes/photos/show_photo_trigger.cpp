/*
 * A tap on the object becomes a ShowPhotoRequest event carrying PhotoName, so the trigger holds no
 * reference to whatever shows the photo. The touch subscription lasts from OnEnable to OnDisable.
 */
#include "src/scenes/photos/show_photo_trigger.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

void ShowPhotoTrigger::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &ShowPhotoTrigger::TouchInspector_OnTouch);
}

void ShowPhotoTrigger::OnDisable() { _touchHandler.Reset(); }

void ShowPhotoTrigger::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // ShowOnClick is tested first: with it off, the touch is dropped without a hit test.
  if (ShowOnClick && touchInfo.WasOnlyClicked(*transform()))
    Events::EventAggregator::Instance().PublishEvent(Events::ShowPhotoRequest(PhotoName));
}

namespace {
const engine::ComponentRegistration<ShowPhotoTrigger> registration(
    "ShowPhotoTrigger", {engine::Field("PhotoName", &ShowPhotoTrigger::PhotoName),
                         engine::Field("ShowOnClick", &ShowPhotoTrigger::ShowOnClick)});
}  // namespace
