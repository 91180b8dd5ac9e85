#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"

// The operations a button may name in a scene file, each run on the component above it with
// the button's argument.
template <class Target>
using ButtonOperations = std::map<std::string, std::function<void(Target&, const std::string& argument)>, std::less<>>;

// Binds the Button beside `self` to the operation named `operation` of the `Target` above it.
// What is missing is one warning naming the object, and the button does nothing; a click after
// the target is gone does nothing either.
template <class Target>
void BindButtonToOperationAbove(const engine::Component& self, const std::string& typeName,
                                const std::string& targetName, const std::string& operation,
                                const std::string& argument, const ButtonOperations<Target>& operations) {
  const auto where = self.gameObject()->Path();
  const auto button = self.GetComponent<engine::ui::Button>();
  const auto target = self.gameObject()->template GetComponentInParent<Target>();
  const auto found = operations.find(operation);
  if (!button || !target || found == operations.end()) {
    engine::Log::Warning(typeName + " at " + where +
                         (!button ? ": no Button beside it"
                                  : (!target ? ": no " + targetName + " above it"
                                             : ": no " + targetName + " operation named '" + operation + "'")));
    return;
  }
  button->onClick.AddListener([action = found->second, argument, weak = std::weak_ptr<Target>(target)] {
    if (const auto t = weak.lock(); t && !t->IsDestroyRequested()) action(*t, argument);
  });
}
