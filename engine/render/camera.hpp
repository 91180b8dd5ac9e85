#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/frustum.hpp"

namespace engine {

// An orthographic camera at its transform's x and y, looking along +z. Screen points are
// pixels with the origin at the bottom-left; their z is the depth in world units in front of
// the camera. Viewport points run 0..1 across the camera's pixel rect.
class Camera : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static std::shared_ptr<Camera> Main();

  // Half the view height in world units.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size);
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color);
  float NearClipPlane() const { return _nearClipPlane; }
  float FarClipPlane() const { return _farClipPlane; }

  // The pixels the camera draws to: the display's game rect unless set.
  Rect PixelRect() const;
  void SetPixelRect(Rect rect);
  float Aspect() const;  // width / height of the pixel rect

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  FrustumPlanes CalculateFrustumPlanes() const;

 private:
  friend struct CameraFields;
  Vector2 HalfExtents() const;  // of the view, in world units

  float _orthographicSize = 5.0f;
  Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
  std::optional<Rect> _pixelRect;
};

}  // namespace engine
