#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"

// A reference the scene should supply and does not: one warning naming the object, the first
// time a step needs it; the step is skipped and the rest of the scene goes on.
class MissingReferenceWarning {
 public:
  void Warn(const engine::Component& owner, const std::string& what) {
    if (_said) return;
    _said = true;
    engine::Log::Warning(owner.gameObject()->Path() + ": no " + what + ", skipped");
  }

 private:
  bool _said = false;
};
