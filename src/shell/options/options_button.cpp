/*
 * Connects a button to an OptionsManager method chosen by name. Start resolves the name to a
 * member function pointer and adds a listener, which finds the manager and calls the method at
 * each click.
 */
#include "src/shell/options/options_button.hpp"

#include <functional>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "src/shell/options/options_manager.hpp"

namespace {

const std::map<std::string, void (OptionsManager::*)(), std::less<>>& Operations() {
  // The table holds plain member pointers, so a new operation must take no arguments and return
  // nothing.
  static const std::map<std::string, void (OptionsManager::*)(), std::less<>> operations = {
      {"ShowPanelLanguage", &OptionsManager::ShowPanelLanguage},
      {"HidePanelLanguage", &OptionsManager::HidePanelLanguage},
  };
  return operations;
}

}  // namespace

void OptionsButton::Start() {
  const auto where = gameObject()->Path();
  const auto button = GetComponent<engine::ui::Button>();
  const auto operation = Operations().find(Operation);
  // Either failure is logged at Start and leaves the button without this listener.
  if (!button || operation == Operations().end()) {
    engine::Log::Warning("OptionsButton at " + where +
                         (button ? ": no options operation named '" + Operation + "'" : ": no Button beside it"));
    return;
  }
  button->onClick.AddListener([method = operation->second, where] {
    // Looked up at the click rather than at Start, so the manager may appear later or be replaced.
    // A missing object and a missing component end in the same warning.
    const auto object = engine::GameObject::Find("OptionsManager");
    const auto options = object ? object->GetComponent<OptionsManager>() : nullptr;
    if (!options) {
      engine::Log::Warning("OptionsButton at " + where + ": no active OptionsManager");
      return;
    }
    ((*options).*method)();
  });
}

namespace {
const engine::ComponentRegistration<OptionsButton> registration("OptionsButton",
                                                                {engine::Field("Operation",
                                                                               &OptionsButton::Operation)});
}  // namespace
