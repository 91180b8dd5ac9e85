#include "src/shell/lock/lock_panel_button.hpp"

#include <functional>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "src/shell/lock/lock_button_controller.hpp"

namespace {

const engine::ComponentRegistration<LockPanelButton> registration("LockPanelButton",
                                                                  {engine::Field("Operation",
                                                                                 &LockPanelButton::Operation)});

const std::map<std::string, std::function<void(LockButtonController&)>, std::less<>>& Operations() {
  static const std::map<std::string, std::function<void(LockButtonController&)>, std::less<>> operations = {
      {"SetLockAndClosePanel", [](LockButtonController& c) { c.SetLockAndClosePanel(); }},
      {"ClosePanel", [](LockButtonController& c) { c.ClosePanel(); }},
      {"CloseUnlockPanel", [](LockButtonController& c) { c.CloseUnlockPanel(); }},
  };
  return operations;
}

}  // namespace

void LockPanelButton::Start() {
  const auto where = gameObject()->Path();
  const auto button = GetComponent<engine::ui::Button>();
  const auto lock = gameObject()->GetComponentInParent<LockButtonController>();
  const auto operation = Operations().find(Operation);
  if (!button || !lock || operation == Operations().end()) {
    engine::Log::Warning("LockPanelButton at " + where +
                         (!button ? ": no Button beside it"
                                  : (!lock ? ": no LockButtonController above it"
                                           : ": no LockButtonController operation named '" + Operation + "'")));
    return;
  }
  button->onClick.AddListener([action = operation->second, weak = std::weak_ptr<LockButtonController>(lock)] {
    if (const auto c = weak.lock(); c && !c->IsDestroyRequested()) action(*c);
  });
}
