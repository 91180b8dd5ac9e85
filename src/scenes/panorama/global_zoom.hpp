#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

class TouchInfo;

// The camera zoom of a scene: glides the main camera onto a tapped object and back, one move
// at a time, and tells the scene through FocusOn and FocusOff.
class GlobalZoom : public engine::Component {
 public:
  // Sender: the zoomed object's name; argument: its transform (null once destroyed).
  using FocusEvent = engine::Listeners<const std::string&, const engine::Ref<engine::Transform>&>;

  static std::shared_ptr<GlobalZoom> GetInstance();

  bool IsOn = true;
  float ZoomValue = 4;
  engine::Ref<engine::Transform> ZoomedObject;
  FocusEvent FocusOn;
  FocusEvent FocusOff;

  bool SwipeIsOn() const { return _swipeIsOn; }
  // A zoom asked for while the camera moves is not taken.
  bool CameraIsMoving() const { return !_zoomReady; }

  void ZoomOnTarget(const std::shared_ptr<engine::Transform>& target, std::optional<float> zoomValue = std::nullopt,
                    std::optional<engine::Vector3> correction = std::nullopt,
                    std::optional<int> resetAfterMs = std::nullopt);
  void ResetZoom();
  void SetZoomTime(int resetAfterMs);
  void SetZoomTimeToLastTarget();

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void TouchInspector_OnSwipe(TouchInfo& touchInfo);
  void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CameraArrived();  // the camera is done moving: taps may zoom again
  bool ZoomedObjectGone() const;
  // The camera's y for a view of half height `size` on `y` that stays inside the full view.
  float AimInsideFullView(float y, float size) const;
  void RaiseFocus(const FocusEvent& event, const char* type, const std::string& sender,
                  const engine::Ref<engine::Transform>& target) const;

  bool _swipeIsOn = false;
  float _initialZoom = 5;
  float _screenWidth = 0;
  bool _zoomReady = true;
  bool _isZoomed = false;
  int _fingerId = 0;
  std::optional<float> _resetZoomAfterMs;
  std::optional<int> _lastZoomTimeTarget;
  // Kept at zoom-in, so the return still names the object after it was destroyed.
  std::string _zoomedObjectName;
  engine::Subscription _touchHandler;
  engine::Subscription _swipeHandler;
  engine::Subscription _swipeMovingHandler;

  static engine::Ref<GlobalZoom> _instance;
};
