#include "src/scenes/props/gradient_controller.hpp"

#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"

void GradientController::Start() {
  _animator = GetComponent<engine::Animator>();
  _lookedUp = true;
}

void GradientController::ShowAppear() {
  // The picture opens in its own start, which may come before this one's.
  if (!_lookedUp) Start();
  SceneData::Require(_animator, *this, "Animator")->Play("Appear");
}

namespace {
const engine::ComponentRegistration<GradientController> registration("GradientController");
}  // namespace
