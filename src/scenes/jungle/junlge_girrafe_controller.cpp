#include "src/scenes/jungle/junlge_girrafe_controller.hpp"

#include "engine/core/registry.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/util/scene_data.hpp"

void JunlgeGirrafeController::Awake() { Actions = {Bind(&JunlgeGirrafeController::Bounce)}; }

engine::Task<> JunlgeGirrafeController::Bounce() {
  gameObject();  // throws once the giraffe is gone
  const auto solver = SceneData::Require(Solver, *this, "Solver");
  const auto body = solver->GetComponent<engine::Rigidbody2D>();
  if (!body) throw MissingComponentError(SceneData::Describe(*this) + ": its Solver has no Rigidbody2D to push");
  // A force for one physics step, not an impulse: the body's mass and joint decide the swing.
  body->AddForce({300, 0}, engine::ForceMode2D::Force);
  auto sound = PlayMainSound();
  co_await sound;
}

namespace {
const engine::ComponentRegistration<JunlgeGirrafeController, EntityBaseP5> registration(
    "JunlgeGirrafeController", {engine::Field("Solver", &JunlgeGirrafeController::Solver)});
}  // namespace
