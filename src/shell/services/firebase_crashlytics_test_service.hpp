#pragma once
#include "engine/core/component.hpp"

// A diagnostic for the crash reporting: raises a test failure on its first frame and every
// 20 seconds after. Never placed in a shipped scene.
class FirebaseCrashlyticsTestService : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  float updatesBeforeException = 0;
};
