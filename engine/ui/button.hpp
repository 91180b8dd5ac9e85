#pragma once
#include "engine/core/listeners.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class Button : public Selectable {
 public:
  // Raised once per tap, while the button is interactable.
  Listeners<> onClick;

  void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine::ui
