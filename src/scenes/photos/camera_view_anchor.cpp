/*
 * Moves the object to the camera each LateUpdate and scales it by how far the view has grown or
 * shrunk since Start.
 */
#include "src/scenes/photos/camera_view_anchor.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"

void CameraViewAnchor::Start() {
  if (const auto camera = engine::Camera::Main()) _initialSize = camera->OrthographicSize();
}

void CameraViewAnchor::LateUpdate() {
  const auto camera = engine::Camera::Main();
  if (!camera || _initialSize <= 0) return;
  const engine::Vector3 eye = camera->transform()->Position();
  // A start size of 5 and a current size of 2.5 give 0.5, matching the halved view.
  const float zoom = camera->OrthographicSize() / _initialSize;
  transform()->SetPosition({eye.x, eye.y, transform()->Position().z});
  transform()->SetLocalScale({zoom, zoom, 1});
}

namespace {
const engine::ComponentRegistration<CameraViewAnchor> registration("CameraViewAnchor", {});
}  // namespace
