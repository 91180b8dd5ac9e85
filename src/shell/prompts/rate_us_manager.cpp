#include "src/shell/prompts/rate_us_manager.hpp"

#include "engine/core/registry.hpp"
#include "engine/platform/application.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/shell/navigation/shell_links.hpp"
#include "src/shell/services/firebase_service.hpp"

namespace {

const engine::ComponentRegistration<RateUsManager> registration(
    "RateUsManager",
    {engine::Field("PanelDoYouEnjoy", &RateUsManager::PanelDoYouEnjoy),
     engine::Field("PanelNo", &RateUsManager::PanelNo), engine::Field("PanelYes", &RateUsManager::PanelYes),
     engine::Field("PanelSorry", &RateUsManager::PanelSorry)});

void SetActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  if (const auto p = panel.Lock()) p->SetActive(active);
}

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
  SetActive(PanelYes, false);
  SetActive(PanelNo, false);
  SetActive(PanelDoYouEnjoy, true);
}

void RateUsManager::ShowPanelNo() {
  SetActive(PanelNo, true);
  SetActive(PanelDoYouEnjoy, false);
  SetActive(PanelSorry, false);
}

void RateUsManager::ShowPanelYes() {
  SetActive(PanelYes, true);
  SetActive(PanelDoYouEnjoy, false);
}

void RateUsManager::ShowPanelSorry(const std::string& whySorry) {
  SetActive(PanelSorry, true);
  SetActive(PanelNo, false);
  FirebaseService::TrackEvent(GACategories::System, "Rate_" + whySorry + "_Clicked");
}

// Each test reads the state the one before left, so with one panel up this is one step back.
void RateUsManager::BackButton() {
  if (IsActive(PanelDoYouEnjoy)) {
    SetActiveByName("Main", true);
    SetActiveByName("RateUs", false);
  }
  if (IsActive(PanelNo)) ShowPanelDoYouEnjoy();
  if (IsActive(PanelSorry)) ShowPanelNo();
  if (IsActive(PanelYes)) ShowPanelDoYouEnjoy();
}

void RateUsManager::WriteAnEmail() { engine::Application::OpenURL(ShellLinks::ContactMail()); }

void RateUsManager::OpenGoogleRate() {
  engine::Application::OpenURL(ShellLinks::StorePagePrefix() + engine::Application::Identifier());
}
