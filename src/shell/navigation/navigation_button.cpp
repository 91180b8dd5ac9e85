/*
 * Turns an operation name from scene data into a click handler. At Start the name is looked up in
 * a table of small functions; the one found is stored with its argument in the button's listener,
 * while a failed lookup only logs a warning. The GameManager it acts on is fetched anew at each
 * click, so the listener keeps no tie to the scene it was made in.
 */
#include "src/shell/navigation/navigation_button.hpp"

#include <functional>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "src/shell/navigation/game_manager.hpp"

namespace {

using Action = std::function<void(GameManager&, const std::string& argument)>;

const std::map<std::string, Action, std::less<>>& Operations() {
  // Built on the first call and kept for the rest of the process. All entries share one signature
  // so that one listener can call them alike; those that need no argument ignore it. The keys must
  // match the text in the scene data exactly, case included, so renaming one breaks the buttons
  // that use it.
  static const std::map<std::string, Action, std::less<>> operations = {
      {"LoadScene", [](GameManager& g, const std::string& a) { g.LoadScene(a); }},
      {"OpenMenu", [](GameManager& g, const std::string&) { g.OpenMenu(); }},
      {"OpenSceneSelector", [](GameManager& g, const std::string&) { g.OpenSceneSelector(); }},
      {"OpenSceneSelectorWithDoubleClick",
       [](GameManager& g, const std::string&) { g.OpenSceneSelectorWithDoubleClick(); }},
      {"OpenOptions", [](GameManager& g, const std::string&) { g.OpenOptions(); }},
      {"OpenRateUs", [](GameManager& g, const std::string&) { g.OpenRateUs(); }},
      {"OpenRateUsOnQuit", [](GameManager& g, const std::string&) { g.OpenRateUsOnQuit(); }},
      {"OpenQuitPanel", [](GameManager& g, const std::string&) { g.OpenQuitPanel(); }},
      {"OpenDeveloperPage", [](GameManager& g, const std::string&) { g.OpenDeveloperPage(); }},
      {"OpenPrivacyPolicyPage", [](GameManager& g, const std::string&) { g.OpenPrivacyPolicyPage(); }},
      {"OpenOtherGamePage", [](GameManager& g, const std::string& a) { g.OpenOtherGamePage(a); }},
      {"OpenCalc", [](GameManager& g, const std::string&) { g.OpenCalc(); }},
      {"OpenOptionsWithCalc", [](GameManager& g, const std::string&) { g.OpenOptionsWithCalc(); }},
      {"OpenRateUsWithCalc", [](GameManager& g, const std::string&) { g.OpenRateUsWithCalc(); }},
      {"OpenDeveloperPageWithCalc", [](GameManager& g, const std::string&) { g.OpenDeveloperPageWithCalc(); }},
      {"OpenOtherGamePageWithCalc", [](GameManager& g, const std::string& a) { g.OpenOtherGamePageWithCalc(a); }},
      {"OpenSceneSelectorWithAds", [](GameManager& g, const std::string&) { g.OpenSceneSelectorWithAds(); }},
  };
  return operations;
}

}  // namespace

void NavigationButton::Start() {
  const auto where = gameObject()->Path();
  const auto button = GetComponent<engine::ui::Button>();
  const auto operation = Operations().find(Operation);
  // If both the Button and the operation are missing, the message names only the Button.
  if (!button || operation == Operations().end()) {
    engine::Log::Warning("NavigationButton at " + where +
                         (button ? ": no GameManager operation named '" + Operation + "'" : ": no Button beside it"));
    return;
  }
  // The listener holds copies of the function, the argument and the path rather than `this`, so it
  // doesn't depend on the component being alive. Changing Operation or Argument after Start
  // therefore has no effect on clicks.
  button->onClick.AddListener([action = operation->second, argument = Argument, where] {
    // The lock gives null between two scenes; the click is then logged and dropped, not kept for
    // the next scene.
    const auto gameManager = GameManager::Current().Lock();
    if (!gameManager) {
      engine::Log::Warning("NavigationButton at " + where + ": no GameManager in this scene");
      return;
    }
    action(*gameManager, argument);
  });
}

namespace {
const engine::ComponentRegistration<NavigationButton> registration(
    "NavigationButton",
    {engine::Field("Operation", &NavigationButton::Operation), engine::Field("Argument", &NavigationButton::Argument)});
}  // namespace
