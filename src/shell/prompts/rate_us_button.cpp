#include "src/shell/prompts/rate_us_button.hpp"

#include <functional>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "src/shell/prompts/rate_us_manager.hpp"

namespace {

const engine::ComponentRegistration<RateUsButton> registration("RateUsButton",
                                                               {engine::Field("Operation", &RateUsButton::Operation),
                                                                engine::Field("Argument", &RateUsButton::Argument)});

using Action = std::function<void(RateUsManager&, const std::string& argument)>;

const std::map<std::string, Action, std::less<>>& Operations() {
  static const std::map<std::string, Action, std::less<>> operations = {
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
  const auto where = gameObject()->Path();
  const auto button = GetComponent<engine::ui::Button>();
  const auto manager = gameObject()->GetComponentInParent<RateUsManager>();
  const auto operation = Operations().find(Operation);
  if (!button || !manager || operation == Operations().end()) {
    engine::Log::Warning("RateUsButton at " + where +
                         (!button ? ": no Button beside it"
                                  : (!manager ? ": no RateUsManager above it"
                                              : ": no RateUsManager operation named '" + Operation + "'")));
    return;
  }
  button->onClick.AddListener(
      [action = operation->second, argument = Argument, weak = std::weak_ptr<RateUsManager>(manager)] {
        if (const auto m = weak.lock(); m && !m->IsDestroyRequested()) action(*m, argument);
      });
}
