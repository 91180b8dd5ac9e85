#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

// The rate-us screen: "do you enjoy it?", then either the store or "what went wrong?" with a
// mail to the maker. Back steps back one panel, and from the first closes the screen.
class RateUsManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PanelDoYouEnjoy;
  engine::Ref<engine::GameObject> PanelNo;
  engine::Ref<engine::GameObject> PanelYes;
  engine::Ref<engine::GameObject> PanelSorry;

  void ShowPanelDoYouEnjoy();
  void ShowPanelNo();
  void ShowPanelYes();
  void ShowPanelSorry(const std::string& whySorry);
  void BackButton();
  void WriteAnEmail();
  void OpenGoogleRate();

  void OnEnable() override;
};
