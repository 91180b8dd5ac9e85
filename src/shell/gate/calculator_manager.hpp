#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "src/shell/gate/question_set.hpp"

// The parental gate: a sum with four answer buttons on a child of the panel "Calculator". Any
// answer closes the panel; only the right one runs the stored action.
class CalculatorManager : public engine::Component {
 public:
  // Carries the text label that shows the sum.
  engine::Ref<engine::GameObject> Question;
  // The answer buttons in order, each with a child "Label" carrying a text label.
  std::vector<engine::Ref<engine::ui::Button>> Buttons;

  // What a right answer runs. Whoever opens the gate stores it first; it stays after use,
  // across scenes, until the next store. It must capture nothing that dies with a scene.
  static inline std::function<void()> OnSucces;

  void Start() override;
  void ValidateAnswer(const std::string& name);

  const QuestionSet& SelectedSet() const { return _selectedSet; }
  static const std::vector<QuestionSet>& Questions();

 private:
  // The gate panel: the parent of this component's object.
  std::shared_ptr<engine::GameObject> Panel() const;

  std::vector<QuestionSet> _questions = Questions();
  QuestionSet _selectedSet;
};
