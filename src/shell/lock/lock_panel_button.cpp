/*
 * Maps operation names to methods of LockButtonController and, in Start, hands that table to
 * BindButtonToOperationAbove together with the name this button was given.
 */
#include "src/shell/lock/lock_panel_button.hpp"

#include "engine/core/registry.hpp"
#include "src/core/util/operation_button.hpp"
#include "src/shell/lock/lock_button_controller.hpp"

namespace {

const ButtonOperations<LockButtonController>& Operations() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // entries ignore their string argument, as none of these methods takes one.
  static const ButtonOperations<LockButtonController> operations = {
      {"SetLockAndClosePanel", [](LockButtonController& c, const std::string&) { c.SetLockAndClosePanel(); }},
      {"ClosePanel", [](LockButtonController& c, const std::string&) { c.ClosePanel(); }},
      {"CloseUnlockPanel", [](LockButtonController& c, const std::string&) { c.CloseUnlockPanel(); }},
  };
  return operations;
}

}  // namespace

void LockPanelButton::Start() {
  BindButtonToOperationAbove(*this, "LockPanelButton", "LockButtonController", Operation, "", Operations());
}

namespace {
const engine::ComponentRegistration<LockPanelButton> registration("LockPanelButton",
                                                                  {engine::Field("Operation",
                                                                                 &LockPanelButton::Operation)});
}  // namespace
