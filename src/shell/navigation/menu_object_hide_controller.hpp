#pragma once
#include <cstdint>

#include "engine/core/component.hpp"

// Keeps a menu object hidden until the app has been started more than ShowAfterRunCnt times.
class MenuObjectHideController : public engine::Component {
 public:
  std::int32_t ShowAfterRunCnt = 0;

  void Start() override;
};
