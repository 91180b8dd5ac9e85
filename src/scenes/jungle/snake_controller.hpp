#pragma once
#include <memory>

#include "engine/core/transform.hpp"
#include "src/core/entities/entity_base.hpp"

// A snake that closes its eyes while it sways and hisses.
class SnakeController : public EntityBase {
 public:
  void Start() override;
  engine::Task<> MainAnimationAsync(engine::Vector3 touchPoint) override;

 private:
  engine::Ref<engine::Transform> _snakeEyeOpen;
};
