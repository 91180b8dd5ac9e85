/*
 * Moves through the rate-us panels by switching objects on and off; no separate field holds the
 * current step, so the panels' own active flags are the state. Enabling the screen starts it at
 * the first question and tracks the opening. BackButton reads the flags to find the step to return
 * to, and the last two operations leave for a mail or store address.
 */
#include "src/shell/prompts/rate_us_manager.hpp"

#include "engine/core/registry.hpp"
#include "engine/platform/application.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/shell/navigation/shell_links.hpp"
#include "src/shell/services/firebase_service.hpp"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  if (const auto p = panel.Lock()) p->SetActive(active);
}

// Reads the panel's own flag, not whether its parents are active; an unset panel counts as
// inactive.
bool IsActive(const engine::Ref<engine::GameObject>& panel) {
  const auto p = panel.Lock();
  return p && p->ActiveSelf();
}

void SetActiveByName(const char* name, bool active) {
  if (const auto object = UnityHelper::FindInActiveObjectByName(name)) object->SetActive(active);
}

}  // namespace

void RateUsManager::OnEnable() {
  ShowPanelDoYouEnjoy();
  FirebaseService::TrackEvent(GACategories::System, "Rate_Open");
}

void RateUsManager::ShowPanelDoYouEnjoy() {
  SetActive(PanelYes, /*active=*/false);
  SetActive(PanelNo, /*active=*/false);
  SetActive(PanelDoYouEnjoy, /*active=*/true);
}

// Reached both forward from the first question and back from PanelSorry, so it hides both.
void RateUsManager::ShowPanelNo() {
  SetActive(PanelNo, /*active=*/true);
  SetActive(PanelDoYouEnjoy, /*active=*/false);
  SetActive(PanelSorry, /*active=*/false);
}

void RateUsManager::ShowPanelYes() {
  SetActive(PanelYes, /*active=*/true);
  SetActive(PanelDoYouEnjoy, /*active=*/false);
}

void RateUsManager::ShowPanelSorry(const std::string& whySorry) {
  SetActive(PanelSorry, /*active=*/true);
  SetActive(PanelNo, /*active=*/false);
  // The reason becomes part of the event name: "Slow" is tracked as "Rate_Slow_Clicked".
  FirebaseService::TrackEvent(GACategories::System, "Rate_" + whySorry + "_Clicked");
}

// Each test reads the state the one before left, so with one panel up this is one step back.
void RateUsManager::BackButton() {
  if (IsActive(PanelDoYouEnjoy)) {
    SetActiveByName("Main", /*active=*/true);
    SetActiveByName("RateUs", /*active=*/false);
  }
  // The order matters: PanelSorry is tested after PanelNo, so going back from it stops at PanelNo.
  // Tested the other way round, one press would go on to the first question.
  if (IsActive(PanelNo)) ShowPanelDoYouEnjoy();
  if (IsActive(PanelSorry)) ShowPanelNo();
  if (IsActive(PanelYes)) ShowPanelDoYouEnjoy();
}

void RateUsManager::WriteAnEmail() { engine::Application::OpenURL(ShellLinks::ContactMail()); }

void RateUsManager::OpenGoogleRate() {
  engine::Application::OpenURL(ShellLinks::StorePagePrefix() + engine::Application::Identifier());
}

namespace {
const engine::ComponentRegistration<RateUsManager> registration(
    "RateUsManager",
    {engine::Field("PanelDoYouEnjoy", &RateUsManager::PanelDoYouEnjoy),
     engine::Field("PanelNo", &RateUsManager::PanelNo), engine::Field("PanelYes", &RateUsManager::PanelYes),
     engine::Field("PanelSorry", &RateUsManager::PanelSorry)});
}  // namespace
