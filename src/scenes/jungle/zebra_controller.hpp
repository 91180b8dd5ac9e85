#pragma once
#include "src/core/entities/entity_base.hpp"

// A zebra that nods to a soft whinny.
class ZebraController : public EntityBase {
 public:
  engine::Task<> MainAnimationAsync(engine::Vector3 touchPoint) override;
};
