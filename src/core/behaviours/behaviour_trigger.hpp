#pragma once
#include <optional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"

class TouchInfo;

// Runs every IBehaviour of its own object, in component order, when the object is tapped; a
// member that is still running refuses by itself. Taps before it has started do nothing.
class BehaviourTrigger : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Task<> RunAll();

  // Components rather than interfaces, so that one destroyed on its own is skipped.
  std::optional<std::vector<engine::Ref<engine::Component>>> _behaviours;
  engine::Subscription _onTouch;
};
