#pragma once
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

// The two answers of the quit panel: yes quits the app, no closes the panel.
class QuitPanelManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ButtonYes;
  engine::Ref<engine::GameObject> ButtonNo;

  void Start() override;

 private:
  void ClosePanel();
};
