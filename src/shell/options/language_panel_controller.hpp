#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "src/core/events/event_aggregator.hpp"

// The language chooser: under its object one child per language, named after the language
// followed by "Button" (PolishButton), each with a button and a check mark child "Mark".
class LanguagePanelController : public engine::Component {
 public:
  void Start() override;
  // Makes the language that `name` names (a button's name or a language's) the current one,
  // and checks its mark. English when `name` names none.
  void ChangeLanguage(const std::string& name, bool raiseEvent, bool closePanel);

 private:
  std::vector<engine::Ref<engine::Transform>> _marks;
  Events::EventAggregator* _eventAggregator = &Events::EventAggregator::Instance();
};
