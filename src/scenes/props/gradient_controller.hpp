#pragma once
#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"

// The soft colour behind a background picture, which fades in with it.
class GradientController : public engine::Component {
 public:
  void Start() override;
  void ShowAppear();

 private:
  engine::Ref<engine::Animator> _animator;
  bool _lookedUp = false;
};
