#include "src/core/spawners/on_touch_objects_dispatcher.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_inspector.hpp"

void OnTouchObjectsDispatcher::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &OnTouchObjectsDispatcher::TouchInspector_OnTouch);
}

void OnTouchObjectsDispatcher::OnDisable() { _touchHandler.Reset(); }

void OnTouchObjectsDispatcher::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!touchInfo.WasOnlyClicked(*transform())) return;
  // The tap's world point lies on the camera's own plane, where nothing is drawn: the copy
  // takes the spawner's depth instead.
  auto at = touchInfo.StartPositionWorldPoint();
  at.z = transform()->Position().z;
  InstaniateNext(at).Forget();
}

namespace {
const engine::ComponentRegistration<OnTouchObjectsDispatcher, ObjectsDispatcher> registration(
    "OnTouchObjectsDispatcher");
}  // namespace
