/*
 * Each frame the object, or its parent, is shifted by the world's step. Touch events that began on
 * the object switch the shared world off, and the Ended phase switches it on again. That switch
 * belongs to the world component, so its IsOnHasChanged listeners hear of it too.
 */
#include "src/scenes/panorama/global_movable_stop_on_click.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/world_step.hpp"

namespace {

// Looks up the transform's own id, cut to 32 bits, among the touch's start ids.
bool BeganOn(const TouchInfo& touchInfo, const engine::Transform& transform) {
  const auto id = static_cast<std::int32_t>(transform.GetInstanceID());
  return std::ranges::find(touchInfo.StartInstancesIds, id) != touchInfo.StartInstancesIds.end();
}

}  // namespace

void GlobalMovableStopOnClick::Start() { _world = GlobalMovementAndZoom::GetInstance(); }

void GlobalMovableStopOnClick::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &GlobalMovableStopOnClick::TouchInspector_OnTouch);
}

void GlobalMovableStopOnClick::OnDisable() { _touchHandler.Reset(); }

void GlobalMovableStopOnClick::Update() {
  const auto world = _world.Lock();
  const auto dx = WorldStepThisFrame(world.get(), IsOn);
  if (!dx) return;
  auto moved = transform();
  // A root object has no parent and then moves itself even with UseParent set.
  if (UseParent) {
    if (auto parent = moved->Parent()) moved = parent;
  }
  // With UseParent this is the parent's axis. For a transform turned 90 degrees about z, Right()
  // points along world y, so the step moves it vertically unless SpaceWorld is set.
  const engine::Vector3 axis = SpaceWorld ? engine::Vector3{1, 0, 0} : moved->Right();
  moved->SetPosition(moved->Position() + axis * *dx);
}

void GlobalMovableStopOnClick::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  const auto world = _world.Lock();
  if (!world || !BeganOn(touchInfo, *transform())) return;
  if (touchInfo.Phase == engine::TouchPhase::Ended) {
    world->SetIsOn(true);
    engine::Log::Info("IsOn");
  } else {
    // Reached again by further events of the same touch; SetIsOn drops an unchanged value, so
    // listeners are not called for the repeats.
    world->SetIsOn(false);
    engine::Log::Info("IsOff");
  }
}

namespace {
const engine::ComponentRegistration<GlobalMovableStopOnClick> registration(
    "GlobalMovableStopOnClick", {engine::Field("IsOn", &GlobalMovableStopOnClick::IsOn),
                                 engine::Field("UseParent", &GlobalMovableStopOnClick::UseParent),
                                 engine::Field("SpaceWorld", &GlobalMovableStopOnClick::SpaceWorld)});
}  // namespace
