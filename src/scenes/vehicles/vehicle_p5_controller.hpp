#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/entities/entity_base_p5.hpp"

class GlobalZoom;
class TouchInfo;

// A farm vehicle on one motorised wheel: a tap stops it for ten seconds while it says its name
// and plays its sound. While the camera is zoomed on it, the scenery that could stand in front
// of it is put away. Driven up against the end of its way, it stops its wheel there.
class VehicleP5Controller : public EntityBaseP5 {
 public:
  engine::Ref<engine::WheelJoint2D> WheelMotor;

  void SetSpeed(float speed);
  // The vehicle's one action: stand for 10 s, then drive on at the scene's speed.
  engine::Task<> StopAndStart();

  virtual void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void _zoomable_FocusOn(const std::string& sender, const engine::Ref<engine::Transform>& transform);
  void _zoomable_FocusOff(const std::string& sender, const engine::Ref<engine::Transform>& transform);

 protected:
  bool _overlapingObjectsMoved = false;

 private:
  void AddFocusHandlers();
  void RemoveFocusHandlers();
  std::vector<std::shared_ptr<engine::GameObject>> OverlappingObjects() const;

  float _defaultSpeed = 0;
  engine::Ref<engine::Rigidbody2D> _body;
  float _blockedSeconds = 0;
  engine::Ref<GlobalZoom> _globalZoom;
  engine::Subscription _onTouch;
  engine::Subscription _onFocusOn;
  engine::Subscription _onFocusOff;
};
