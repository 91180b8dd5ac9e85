#include "src/core/spawners/multi_objects_dispatcher.hpp"

#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "src/core/spawners/dispatch_bounds.hpp"

engine::Task<> MultiObjectsDispatcher::Dispatch() {
  if (ElementsNo < 1) {
    WarnBadData("ElementsNo " + std::to_string(ElementsNo) + " is below 1");
    co_return;
  }
  const auto min = BoundsToDispatch.Min();
  const auto max = BoundsToDispatch.Max();
  // A row of one has no spacing: it stands at the middle of the box.
  const float step = ElementsNo == 1 ? 0.0f : (max.x - min.x) / static_cast<float>(ElementsNo - 1);
  const float left = ElementsNo == 1 ? BoundsToDispatch.center.x : min.x;
  for (int i = 0; i < ElementsNo; ++i) {
    const float y = ElementsNo == 1 ? BoundsToDispatch.center.y : engine::Random::Range(min.y, max.y);
    auto spawn = InstaniateNext({left + step * static_cast<float>(i), y, min.z});
    co_await spawn;
    auto delay = engine::DelayTimer(DispatchDelayInMs);
    co_await delay;
    // The timer runs on when the scene goes: a row cut short ends quietly.
    const auto owner = OwnerOrNull();
    if (!owner || owner->IsDestroyed()) co_return;
  }
}

namespace {
const engine::ComponentRegistration<MultiObjectsDispatcher, ObjectsDispatcher> registration(
    "MultiObjectsDispatcher", {engine::Field("DispatchDelayInMs", &MultiObjectsDispatcher::DispatchDelayInMs),
                               engine::Field("BoundsToDispatch", &MultiObjectsDispatcher::BoundsToDispatch),
                               engine::Field("ElementsNo", &MultiObjectsDispatcher::ElementsNo)});
}  // namespace
