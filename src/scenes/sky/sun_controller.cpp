/*
 * Turns the halo every frame, gates taps on the sun and names the moon as its partner. Start must
 * run first, as it fills the references to halo, animator and moon that the rest relies on.
 */
#include "src/scenes/sky/sun_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/scenes/sky/moon_controller.hpp"

void SunController::Start() {
  _background = transform()->Find("sunBackground");
  _animator = GetComponent<engine::Animator>();
  // The moon is found by its object name; if there is none, the reference stays empty and Partner
  // returns null.
  if (const auto moon = engine::GameObject::Find("moon")) _moonController = moon->GetComponent<MoonController>();
  // Replaces whatever volume was set before Start.
  OnClickSoundVolume = 0.8f;
}

void SunController::Update() {
  if (const auto background = _background.Lock()) background->Rotate({0, 0, RotateSpeed});
}

engine::Task<> SunController::MainAnimationAsync(engine::Vector3 touchPoint) {
  // A refused tap still returns a finished task, so the caller can await either result.
  if (!CanBeTapped()) return engine::CompletedTask();
  return EntityBase::MainAnimationAsync(touchPoint);
}

std::shared_ptr<SkyBody> SunController::Partner() const { return _moonController.Lock(); }

namespace {
const engine::ComponentRegistration<SunController, SkyBody> registration("SunController",
                                                                         {
                                                                             engine::Field("RotateSpeed",
                                                                                           &SunController::RotateSpeed),
                                                                         });
}  // namespace
