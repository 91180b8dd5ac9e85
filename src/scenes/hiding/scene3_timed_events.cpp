#include "src/scenes/hiding/scene3_timed_events.hpp"

#include <random>
#include <vector>

#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/core/input/touch_inspector.hpp"

void Scene3TimedEvents::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &Scene3TimedEvents::TouchInspector_OnTouch);
}

void Scene3TimedEvents::OnDisable() { _touchHandler.Reset(); }

void Scene3TimedEvents::TouchInspector_OnTouch(TouchInfo&) { _timer = MaxIdleInSec; }

void Scene3TimedEvents::Update() {
  if (MainObjects.empty()) return;
  _timer -= engine::Time::DeltaTime();
  if (_timer > 0) return;
  // A hint nobody sees is no hint: only a hiding place in view is woken, and with none in
  // view the timer waits until one drifts in.
  std::vector<std::shared_ptr<IHasOnIdleAction>> inView;
  for (const auto& ref : MainObjects) {
    const auto place = ref.Lock();
    if (!place || !place->ActiveInHierarchy()) continue;
    const auto picture = place->GetComponent<engine::Renderer>();
    const auto idle = place->GetComponent<IHasOnIdleAction>();
    if (idle && picture && picture->IsVisible()) inView.push_back(idle);
  }
  if (inView.empty()) return;
  _timer = MaxIdleInSec;
  // A generator of its own, seeded from the run's seed and the frame, so that waking a hiding
  // place leaves the scene's shared random draws as they were.
  std::mt19937 generator(engine::Random::Seed().value_or(0) ^
                         static_cast<std::uint32_t>(engine::Time::FrameCount() * 2654435761u));
  inView[std::uniform_int_distribution<std::size_t>(0, inView.size() - 1)(generator)]->RunOnIdle().Forget();
}

namespace {
const engine::ComponentRegistration<Scene3TimedEvents> registration(
    "Scene3TimedEvents", {engine::Field("MainObjects", &Scene3TimedEvents::MainObjects),
                          engine::Field("MaxIdleInSec", &Scene3TimedEvents::MaxIdleInSec)});
}  // namespace
