#include "src/scenes/critters/small_chick_dispatcher.hpp"

#include <string>

#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"

void SmallChickDispatcher::Start() {
  _objectsDispatcher = GetComponent<ObjectsDispatcher>();
  if (const auto camera = engine::Camera::Main()) _screenWidth = 2 * camera->OrthographicSize() * camera->Aspect();
  _timer = DelayToShowInSec;
}

void SmallChickDispatcher::Update() { Step().Forget(); }

engine::Task<> SmallChickDispatcher::Step() {
  const auto dispatcher = _objectsDispatcher.Lock();
  if (!dispatcher || dispatcher->InstantiatedCount() != 0) co_return;
  _timer -= engine::Time::DeltaTime();
  if (_timer > 0) co_return;
  // Reset before the wait, so that the steps of the next frames do not send a second chick.
  _timer = DelayToShowInSec;
  auto spawning = dispatcher->InstaniateNext({0.6f * _screenWidth, -4.5f, 0}, transform());
  const auto chick = co_await spawning;
  if (!chick) co_return;
  // Every chick is called like its template, whatever the spawner's running number.
  const std::string number = std::to_string(dispatcher->instantiatedNo - 1);
  const std::string& name = chick->Name();
  if (name.size() > number.size()) chick->SetName(name.substr(0, name.size() - number.size()));
}

namespace {
const engine::ComponentRegistration<SmallChickDispatcher> registration(
    "SmallChickDispatcher", {engine::Field("DelayToShowInSec", &SmallChickDispatcher::DelayToShowInSec)});
}  // namespace
