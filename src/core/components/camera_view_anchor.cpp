#include "src/core/components/camera_view_anchor.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"

// Placed as soon as it is enabled too, so that whatever below it reads its place at start
// finds it on the view already.
void CameraViewAnchor::OnEnable() { Follow(); }

void CameraViewAnchor::LateUpdate() { Follow(); }

void CameraViewAnchor::Follow() {
  const auto camera = engine::Camera::Main();
  if (!camera) return;
  if (_layoutSize <= 0) _layoutSize = ReferenceSize > 0 ? ReferenceSize : camera->OrthographicSize();
  if (_layoutSize <= 0) return;
  const engine::Vector3 point = camera->ViewportToWorldPoint({ViewportPoint.x, ViewportPoint.y, 0});
  const float zoom = camera->OrthographicSize() / _layoutSize;
  // Anchors inside anchors (a view-following group inside another) must not zoom twice.
  const auto parent = transform()->Parent();
  const float parentScale = parent ? parent->LossyScale().x : 1.0f;
  const float scale = parentScale != 0 ? zoom / parentScale : zoom;
  transform()->SetPosition({point.x, point.y, transform()->Position().z});
  transform()->SetLocalScale({scale, scale, 1});
}

namespace {
const engine::ComponentRegistration<CameraViewAnchor> registration(
    "CameraViewAnchor", {engine::Field("ViewportPoint", &CameraViewAnchor::ViewportPoint),
                         engine::Field("ReferenceSize", &CameraViewAnchor::ReferenceSize)});
}  // namespace
