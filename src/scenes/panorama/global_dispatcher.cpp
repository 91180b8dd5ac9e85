/*
 * Watches the shared world's counter each frame and, once it passes the limit, clones the first
 * listed object at that object's own place and rotation, then zeroes the counter so the wait
 * begins anew.
 */
#include "src/scenes/panorama/global_dispatcher.hpp"

#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

void GlobalDispatcher::Start() { _world = GlobalMovementAndZoom::GetInstance(); }

void GlobalDispatcher::Update() {
  const auto world = _world.Lock();
  if (!world || Objects.empty() || !Objects.front()) return;
  // The counter grows only while the world is on, so a stopped world comes no nearer to a copy.
  if (world->LastDispached() <= kQuietSeconds) return;
  const auto& original = Objects.front();
  engine::Instantiate(original, original->transform()->Position(), original->transform()->Rotation());
  world->SetLastDispached(0);
}

void GlobalDispatcher::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::Log::Info("enter");
  engine::Destroy(other.gameObject());
}

namespace {
const engine::ComponentRegistration<GlobalDispatcher> registration("GlobalDispatcher",
                                                                   {engine::Field("Objects",
                                                                                  &GlobalDispatcher::Objects)});
}  // namespace
