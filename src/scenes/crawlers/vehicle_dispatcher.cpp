#include "src/scenes/crawlers/vehicle_dispatcher.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"

namespace {
constexpr engine::Vector3 kEntryPoint{-13, 2, 190};
}

void VehicleDispatcher::Start() { _objectsDispatcher = GetComponent<ObjectsDispatcher>(); }

void VehicleDispatcher::Update() { SendNext().Forget(); }

// The spawner names a copy after its template with its running number; the keeper's copies
// drop the last character, so the first ten carry their template's name.
engine::Task<> VehicleDispatcher::SendNext() {
  const auto dispatcher = _objectsDispatcher.Lock();
  if (!dispatcher || _sending || dispatcher->InstantiatedCount() != 0) co_return;
  _sending = true;
  auto spawn = dispatcher->InstaniateNext(kEntryPoint);
  const auto copy = co_await spawn;
  _sending = false;
  if (!copy || copy->IsDestroyed()) co_return;
  auto name = copy->Name();
  if (!name.empty()) name.pop_back();
  copy->SetName(name);
}

namespace {
const engine::ComponentRegistration<VehicleDispatcher> registration("VehicleDispatcher");
}  // namespace
