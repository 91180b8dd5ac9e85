#pragma once
#include "engine/core/component.hpp"

// Sets off upward at Strength with a sideways speed drawn once from [MinDraw, MaxDraw) hundredths
// (the sign turned over); the physics carries it on from there.
class DriftUpController : public engine::Component {
 public:
  float Strength = 0.2f;  // world units per second

  void Start() override;

 protected:
  DriftUpController(int minDraw, int maxDraw) : _minDraw(minDraw), _maxDraw(maxDraw) {}

 private:
  int _minDraw, _maxDraw;
};
