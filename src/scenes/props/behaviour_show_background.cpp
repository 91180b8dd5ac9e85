/*
 * Places an unrotated copy of the Background template at this object's position and starts its
 * half-second slide to the origin.
 */
#include "src/scenes/props/behaviour_show_background.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/util/scene_data.hpp"

const std::string& BehaviourShowBackground::Name() const {
  static const std::string name = "BehaviourShowBackground";
  return name;
}

engine::Task<> BehaviourShowBackground::Run() {
  // Set before the check, so a run without a Background counts too.
  _isRunning = true;
  if (!Background) {
    SceneData::Warn(*this, "no Background to show");
    co_return;
  }
  const auto copy = engine::Instantiate(Background, transform()->Position(), engine::Quaternion::Identity());
  // The slide is not awaited, so Run finishes while the copy is still moving.
  engine::Tweens::Move(copy->transform(), {0, 0, 0}, 0.5f);
  co_return;
}

namespace {
const engine::ComponentRegistration<BehaviourShowBackground> registration(
    "BehaviourShowBackground", {engine::Field("Background", &BehaviourShowBackground::Background)});
}  // namespace
