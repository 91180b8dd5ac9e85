#pragma once
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody_2d.hpp"

class TouchInfo;

// Lets the finger that grabbed the object drag it through its 2D rigid body, optionally
// turning it toward the finger's movement. Other fingers neither take nor end the drag.
class SwipeController : public engine::Component {
 public:
  static constexpr double kFastSwipeVelocity = 20.2;

  engine::Ref<engine::Rigidbody2D> SwipedRigidbody;  // its own object's body when unset
  engine::Vector3 Offset;                            // added (x, y) to the finger's world point
  bool RotateToMovementDirection = false;
  float AllowSwipeBreaksLessThanMs = 250;  // lets the finger lift for a moment without ending the drag
  float Velocity = 0;                      // distance from the object to the finger at the last move, world units

  engine::Listeners<float> OnFastSwipe;
  engine::Listeners<TouchInfo&> OnStartSwipe;
  engine::Listeners<TouchInfo&> OnStopSwipe;

  bool IsGrabbed() const { return _wasTouched; }
  bool IsSwiping() const { return _isSwipe; }
  float Angle() const { return _angle; }

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void MoveBody();

  bool _wasTouched = false;
  bool _isSwipe = false;
  std::optional<int> _fingerId;  // the finger holding the object
  engine::Vector3 _position;     // the finger's last world point
  float _angle = 0;              // degrees about z: 0 the finger moves up, -90 it moves right
  bool _warnedNoBody = false;
  engine::Subscription _touchHandler;
  engine::Subscription _movingHandler;
};
