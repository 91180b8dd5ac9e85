/*
 * Turns an operation name from the scene into a call on the RateUsManager above the button. Start
 * hands the two scene strings and a table of named calls to the shared binding helper, so a new
 * operation needs only a new row in the table.
 */
#include "src/shell/prompts/rate_us_button.hpp"

#include "engine/core/registry.hpp"
#include "src/core/util/operation_button.hpp"
#include "src/shell/prompts/rate_us_manager.hpp"

namespace {

// Built on the first call and shared by all buttons after that. Only "ShowPanelSorry" passes the
// argument on: with "Slow" it calls ShowPanelSorry("Slow"); the other rows ignore it.
const ButtonOperations<RateUsManager>& Operations() {
  static const ButtonOperations<RateUsManager> operations = {
      {"ShowPanelDoYouEnjoy", [](RateUsManager& m, const std::string&) { m.ShowPanelDoYouEnjoy(); }},
      {"ShowPanelNo", [](RateUsManager& m, const std::string&) { m.ShowPanelNo(); }},
      {"ShowPanelYes", [](RateUsManager& m, const std::string&) { m.ShowPanelYes(); }},
      {"ShowPanelSorry", [](RateUsManager& m, const std::string& a) { m.ShowPanelSorry(a); }},
      {"BackButton", [](RateUsManager& m, const std::string&) { m.BackButton(); }},
      {"WriteAnEmail", [](RateUsManager& m, const std::string&) { m.WriteAnEmail(); }},
      {"OpenGoogleRate", [](RateUsManager& m, const std::string&) { m.OpenGoogleRate(); }},
  };
  return operations;
}

}  // namespace

void RateUsButton::Start() {
  BindButtonToOperationAbove(*this, "RateUsButton", "RateUsManager", Operation, Argument, Operations());
}

namespace {
const engine::ComponentRegistration<RateUsButton> registration("RateUsButton",
                                                               {engine::Field("Operation", &RateUsButton::Operation),
                                                                engine::Field("Argument", &RateUsButton::Argument)});
}  // namespace
