/*
 * In each frame flips the bee's sprite vertically according to its z rotation.
 */
#include "src/scenes/props/bee_controller.hpp"

#include <cmath>

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"

void BeeController::Start() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

bool BeeController::IsUpsideDown(float angleDegrees) {
  float angle = std::fmod(angleDegrees, 360.0f);
  // fmod keeps the sign of its input: -100 stays -100, becomes 260 here and counts as upside down.
  if (angle < 0) angle += 360.0f;
  return angle >= 90.0f && angle < 270.0f;
}

void BeeController::Update() {
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetFlipY(IsUpsideDown(transform()->EulerAngles().z));
}

namespace {
const engine::ComponentRegistration<BeeController> registration("BeeController");
}  // namespace
