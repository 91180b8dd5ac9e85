#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "src/core/behaviours/i_behaviour.hpp"

// Brings a copy of a background picture out of its object to the middle of the world; every
// run brings one more, whatever is already shown.
class BehaviourShowBackground : public engine::Component, public IBehaviour {
 public:
  std::shared_ptr<engine::GameObject> Background;  // a template with a BackgroundWithObjectController

  const std::string& Name() const override;
  bool IsRunning() const override { return _isRunning; }
  void SetIsRunning(bool running) { _isRunning = running; }
  engine::Task<> Run() override;

 private:
  bool _isRunning = false;  // set by the first run and never cleared
};
