/*
 * Sets the orthographic size once at start, so a later change of the screen's shape is not
 * followed.
 */
#include "src/core/components/camera_fit_script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"

void CameraFitScript::Start() {
  const auto camera = GetComponent<engine::Camera>();
  if (!camera) return;
  // A 4:3 screen (about 1.33) gets 6 and a 16:9 one (about 1.78) gets 5, as does exactly 1.5.
  camera->SetOrthographicSize(camera->Aspect() < 1.5f ? 6.0f : 5.0f);
}

namespace {
const engine::ComponentRegistration<CameraFitScript> registration("CameraFitScript");
}  // namespace
