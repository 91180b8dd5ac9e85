/*
 * Draws one sum at random, writes it and its four answers on the labels, and passes each tap to
 * ValidateAnswer under the name of the tapped button. The set drawn in Start stays in
 * _selectedSet, against which the answer is judged later. What counts is the text on the button's
 * label, and the action in OnSucces runs after the panel has closed.
 */
#include "src/shell/gate/calculator_manager.hpp"

#include <random>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/text.hpp"

namespace {

constexpr std::size_t kAnswerCount = 4;

// Null both when there is no child "Label" and when that child carries no text.
std::shared_ptr<engine::ui::Text> LabelOf(const engine::ui::Button& button) {
  const auto label = button.transform()->Find("Label");
  return label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

// In each row the last string is the right answer and must equal one of the four before it
// exactly, since texts are compared: in the first row "5" is also Answer2.
const std::vector<QuestionSet>& CalculatorManager::Questions() {
  static const std::vector<QuestionSet> questions = {
      {"2+3=", "4", "5", "9", "1", "5"}, {"2+3=", "4", "6", "9", "5", "5"}, {"2+4=", "4", "6", "9", "1", "6"},
      {"2+2=", "1", "5", "4", "7", "4"}, {"1+1=", "4", "5", "2", "3", "2"}, {"1+3=", "3", "5", "6", "4", "4"},
      {"1+3=", "7", "4", "6", "2", "4"},
  };
  return questions;
}

std::shared_ptr<engine::GameObject> CalculatorManager::Panel() const { return gameObject()->ParentObject(); }

void CalculatorManager::Start() {
  std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
  // Both bounds are included, so seven sets give 0 to 6. The list must not be empty: size() - 1
  // would wrap round to a huge index.
  std::uniform_int_distribution<std::size_t> pick(0, _questions.size() - 1);
  _selectedSet = _questions[pick(generator)];

  const auto where = gameObject()->Path();
  if (const auto question = Question.Lock()) {
    if (const auto text = question->GetComponent<engine::ui::Text>()) text->SetText(_selectedSet.Question);
  } else {
    engine::Log::Warning("CalculatorManager at " + where + ": no Question object");
  }
  if (Buttons.size() < kAnswerCount)
    engine::Log::Warning("CalculatorManager at " + where + ": " + std::to_string(Buttons.size()) +
                         " answer buttons instead of 4; the missing answers are not offered");
  const std::string answers[kAnswerCount] = {_selectedSet.Answer1, _selectedSet.Answer2, _selectedSet.Answer3,
                                             _selectedSet.Answer4};
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    const auto button = Buttons[i].Lock();
    if (!button) continue;
    if (i < kAnswerCount) {
      if (const auto label = LabelOf(*button))
        label->SetText(answers[i]);
      else
        engine::Log::Warning("CalculatorManager at " + where + ": answer button " + button->gameObject()->Name() +
                             " has no Label");
    }
    // The listener holds a Ref, locked on each tap, and a copy of the name, so a tap after this
    // component is gone does nothing.
    button->onClick.AddListener(
        [self = engine::Ref<CalculatorManager>::FromRaw(this), name = button->gameObject()->Name()] {
          if (const auto gate = self.Lock()) gate->ValidateAnswer(name);
        });
  }
}

void CalculatorManager::ValidateAnswer(const std::string& name) {
  // Several fingers may land answers in one frame: only the first, while the gate is still
  // open, counts. Otherwise a hand laid flat on all four buttons always passes.
  const auto panel = Panel();
  if (!panel || !panel->ActiveInHierarchy()) return;
  std::shared_ptr<engine::ui::Text> label;
  // The first button with the name wins, so the names of the answer buttons must differ.
  for (const auto& ref : Buttons)
    if (const auto button = ref.Lock(); button && button->gameObject()->Name() == name) {
      label = LabelOf(*button);
      break;
    }
  // Closed before the action runs, so an action that opens the gate again is not undone here.
  panel->SetActive(false);
  // A missing label counts as a wrong answer. An empty OnSucces must not be called, as
  // std::function would throw.
  if (!label || label->GetText() != _selectedSet.GoodAnswer || !OnSucces) return;
  const auto action = OnSucces;  // the action may store the next one
  action();
}

namespace {
const engine::ComponentRegistration<CalculatorManager> registration(
    "CalculatorManager",
    {engine::Field("Question", &CalculatorManager::Question), engine::Field("Buttons", &CalculatorManager::Buttons)});
}  // namespace
