/*
 * Start shuffles the templates and puts a copy of the one at currentIndex on the road; when that
 * copy hits the dispatcher's collider, it is destroyed and the next template is copied.
 * Instantiated remembers the copy on the road, and collisions are checked against it. The shuffle
 * happens once, so later rounds repeat the same order.
 */
#include "src/scenes/vehicles/vehicles_dispatcher.hpp"

#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "src/core/util/list_helper.hpp"

void VehiclesDispatcher::Start() {
  ListHelper::Shuffle(VehicleControllers);
  InstaniateCurrent();
}

void VehiclesDispatcher::InstaniateCurrent() {
  if (VehicleControllers.empty()) {
    engine::Log::Warning(gameObject()->Path() + ": VehiclesDispatcher has no vehicles, the road stays empty");
    return;
  }
  // currentIndex must lie inside the list; the next and previous steps keep it there by wrapping.
  const auto& original = VehicleControllers[static_cast<std::size_t>(currentIndex)];
  if (!original) {
    engine::Log::Warning(gameObject()->Path() + ": VehiclesDispatcher vehicle " + std::to_string(currentIndex) +
                         " is missing");
    return;
  }
  const auto copy = engine::Instantiate(original, _startPosition, engine::Quaternion::Identity(), transform());
  // A template named "Car" with instantiatedNo 4 gives "Car4".
  copy->SetName(original->Name() + std::to_string(instantiatedNo));
  ++instantiatedNo;
  Instantiated = copy;
}

void VehiclesDispatcher::InstaniateNext() {
  if (VehicleControllers.empty()) return InstaniateCurrent();
  // With 3 vehicles, index 2 gives (2 + 1) % 3 = 0.
  currentIndex = (currentIndex + 1) % static_cast<int>(VehicleControllers.size());
  InstaniateCurrent();
}

void VehiclesDispatcher::InstaniatePrev() {
  if (VehicleControllers.empty()) return InstaniateCurrent();
  // With 3 vehicles, index 0 gives 2; a plain % would leave -1 negative.
  currentIndex = currentIndex - 1 < 0 ? static_cast<int>(VehicleControllers.size()) - 1 : currentIndex - 1;
  InstaniateCurrent();
}

bool VehiclesDispatcher::IsPartOfCurrentCopy(const std::shared_ptr<engine::GameObject>& object) const {
  const auto current = Instantiated.Lock();
  // If the next template is missing, Instantiated still refers to the vehicle just destroyed; this
  // keeps its other parts from advancing the index again.
  if (!current || current->transform()->IsDestroyRequested()) return false;
  for (auto o = object; o; o = o->ParentObject())
    if (o == current) return true;
  return false;
}

// A vehicle is several bodies: only the first of its parts to arrive replaces it, and a body
// left from an older vehicle replaces nothing.
void VehiclesDispatcher::OnCollisionEnter2D(engine::Collision2D& collision) {
  const auto other = collision.collider.Lock();
  if (!other || !IsPartOfCurrentCopy(other->OwnerOrNull())) return;
  engine::Destroy(Instantiated);
  InstaniateNext();
}

namespace {
const engine::ComponentRegistration<VehiclesDispatcher> registration(
    "VehiclesDispatcher", {
                              engine::Field("VehicleControllers", &VehiclesDispatcher::VehicleControllers),
                              engine::Field("currentIndex", &VehiclesDispatcher::currentIndex),
                              engine::Field("instantiatedNo", &VehiclesDispatcher::instantiatedNo),
                          });
}  // namespace
