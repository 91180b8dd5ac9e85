#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

// Keeps its object on the main camera's view: at one point of the view and scaled with the
// camera's zoom, so the scene sprites below it stay at the same spot of the screen however the
// camera moves. A point on the view's edge keeps them beside that edge on every screen shape.
class CameraViewAnchor : public engine::Component {
 public:
  // 0..1 across the view; the view's centre unless told otherwise.
  engine::Vector2 ViewportPoint{0.5f, 0.5f};
  // The camera size the sprites below are laid out for, so that scenes whose cameras differ
  // show them at one size on the screen; 0: the camera's size when the anchor is enabled.
  float ReferenceSize = 0;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Follow();

  float _layoutSize = 0;
};
