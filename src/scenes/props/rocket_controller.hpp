#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

// A rocket that circles round a point Radius to one side of where it starts.
class RocketController : public engine::Component {
 public:
  float Velocity = -10;  // degrees per second
  bool RandomDirection = true;
  float Radius = 30;  // world units

  void Start() override;
  void Update() override;

  engine::Vector3 Centre() const { return _point; }

 private:
  engine::Vector3 _point;
  int _radiusFactor = 1;  // the side of the centre and the sense of the circling
};
