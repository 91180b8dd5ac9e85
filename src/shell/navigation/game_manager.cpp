#include "src/shell/navigation/game_manager.hpp"

#include <exception>
#include <memory>

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/device.hpp"
#include "engine/time/time.hpp"
#include "engine/time/wakeups.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/shell/gate/calculator_manager.hpp"
#include "src/shell/navigation/i_admob_interstital.hpp"
#include "src/shell/navigation/shell_links.hpp"
#include "src/shell/navigation/spinner_controler.hpp"

namespace {

constexpr float kActivationProgress = 0.9f;
constexpr float kDoubleClickWindowSeconds = 1.0f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (const auto o = object.Lock()) o->SetActive(active);
}

void ActivateMain() {
  if (const auto main = UnityHelper::FindInActiveObjectByName("Main")) main->SetActive(true);
}

}  // namespace

void GameManager::ResetClassState() {
  _currentSceneName = "Menu";
  _prevSceneName.reset();
  IsQuitScreenVisible = false;
  IsUnlockedPanelVisible = false;
}

void GameManager::Awake() { _current = engine::Ref<GameManager>::FromRaw(this); }

void GameManager::OnEnable() { engine::Device::SetSleepTimeout(engine::Device::kSleepNever); }

void GameManager::Start() {
#ifndef NDEBUG
  // A personal identifier: only debug builds write it to the log.
  try {
    engine::Log::Info("Device Id:" + engine::Device::UniqueIdentifier());
  } catch (...) {
  }
#endif
  HideMenuScreens();
  _buttonCircle50 = engine::GameObject::Find("buttonCircle50");
  _buttonCircle100 = engine::GameObject::Find("buttonCircle100");
}

void GameManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (GlobalSettings::IsLockActive) return;
    HandleBackKey();
  }
  if (const auto text = DebugInfoText.Lock(); text && text->IsActiveAndEnabled())
    text->SetText(std::to_string(GlobalSettings::RunCntValue));
  if (_buttonCircle50 && _buttonCircle100 && !GlobalSettings::IsLockActive) RunDoubleClickTimer();
  RefreshPanelFlags();
}

void GameManager::HandleBackKey() {
  if (AnyMenuScreenActive()) {
    HideMenuScreens();
    ActivateMain();
    return;
  }
  const auto scene = gameObject()->GetScene();
  const std::string sceneName = scene ? scene->Name() : std::string();
  if (sceneName == "Menu")
    OpenQuitPanel();
  else if (sceneName.starts_with("GameScene"))
    LoadScene("SceneSelector");
  else
    OpenMenu();
}

void GameManager::RefreshPanelFlags() const {
  // Each frame: the panels' owners are root objects, so only the roots are looked at (a search
  // of every object, which a hidden panel always needed, cost about 1 % of a farm frame).
  IsQuitScreenVisible = _currentSceneName == "Menu" && engine::GameObject::Find("/Canvas/Quit") != nullptr;
  IsUnlockedPanelVisible = false;
  if (_currentSceneName.starts_with("GameScene")) {
    const auto unlockPanel = engine::GameObject::Find("/BackMenu/LockButton/PanelUnlock");
    IsUnlockedPanelVisible = unlockPanel && unlockPanel->ActiveInHierarchy();
  }
}

bool GameManager::AnyMenuScreenActive() const {
  for (const auto& path : _menuScreens)
    if (engine::GameObject::Find(path)) return true;
  return false;
}

void GameManager::HideMenuScreens() const {
  for (const auto& path : _menuScreens)
    if (const auto screen = engine::GameObject::Find(path)) screen->SetActive(false);
}

void GameManager::LoadScene(const std::string& sceneName) {
  if (_loadSceneAsync && !_loadSceneAsync->IsDone()) return;
  LoadSceneRoutine(sceneName).Forget();
}

// Frame-stepped, and bound to no lifetime: once started, the load must reach its activation
// even if this GameManager dies meanwhile, or the held load would block every later one.
engine::Task<> GameManager::LoadSceneRoutine(std::string sceneName) {
  ShowSpinner();
  const auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  _loadSceneAsync = load;
  load->AllowSceneActivation = false;
  const std::string shownScene = _currentSceneName;
  const std::optional<std::string> shownPrev = _prevSceneName;
  _prevSceneName = _currentSceneName;
  _currentSceneName = sceneName;

  while (load->Progress() < kActivationProgress) {
    if (load->Failed()) {
      // The scene stays as it was (the engine logged why); so do the names.
      _currentSceneName = shownScene;
      _prevSceneName = shownPrev;
      HideSpinner();
      co_return;
    }
    auto frame = engine::NextFrame();
    co_await frame;
  }
  // Announced only once the scene has been read well: the music must not fade for a change
  // that never comes.
  const auto active = engine::SceneManager::GetActiveScene();
  EventAggregator().PublishEvent(Events::GameSceneBeingChanged(sceneName, active ? active->Name() : std::string()));
  EventAggregator().PublishEvent(Events::ScreenBeingChanged(sceneName));
  load->AllowSceneActivation = true;
  HideSpinner();
  auto frame = engine::NextFrame();
  co_await frame;
}

void GameManager::OpenMenu() { LoadScene("Menu"); }

void GameManager::OpenSceneSelector() {
  if (GlobalSettings::IsLockActive) {
    EventAggregator().PublishEvent(Events::ShowLockInformation());
    return;
  }
  LoadScene("SceneSelector");
}

void GameManager::OpenSceneSelectorWithDoubleClick() {
  engine::Log::Info(std::to_string(_clickCounter));
  ++_clickCounter;
  if (_clickCounter >= 2)
    OpenSceneSelector();
  else
    EventAggregator().PublishEvent(Events::NeedDoubleClick());
}

void GameManager::RunDoubleClickTimer() {
  if (_clickCounter >= 1) {
    _needDoubleCLickTimerInterval -= engine::Time::DeltaTime();
    if (_needDoubleCLickTimerInterval < 0) {
      _clickCounter = 0;
      _needDoubleCLickTimerInterval = kDoubleClickWindowSeconds;
    } else {
      // The first tap's circle goes when the window closes, also on a resting screen.
      engine::Wakeups::DueIn(_needDoubleCLickTimerInterval);
    }
  }
  SetActive(_buttonCircle50, /*active=*/false);
  SetActive(_buttonCircle100, /*active=*/false);
  if (_clickCounter == 1)
    SetActive(_buttonCircle50, /*active=*/true);
  else if (_clickCounter == 2)
    SetActive(_buttonCircle100, /*active=*/true);
}

void GameManager::OpenPanel(const std::string& panelName, const std::string& screenName, bool hideMain) {
  if (const auto panel = UnityHelper::FindInActiveObjectByName(panelName))
    panel->SetActive(true);
  else
    engine::Log::Warning("GameManager: there is no panel named " + panelName);
  if (hideMain)
    if (const auto main = engine::GameObject::Find("Main")) main->SetActive(false);
  EventAggregator().PublishEvent(Events::ScreenBeingChanged(screenName));
}

void GameManager::OpenOptions() { OpenPanel("Options", "Options", /*hideMain=*/true); }
void GameManager::OpenRateUs() { OpenPanel("RateUs", "RateUs", /*hideMain=*/true); }
// The quit panel is open to a child (the back key opens it), so its rate-us button goes
// through the gate like every other way to an adult screen.
void GameManager::OpenRateUsOnQuit() { OpenRateUsWithCalc(); }
void GameManager::OpenQuitPanel() { OpenPanel("Quit", "QuitPanel", /*hideMain=*/false); }

void GameManager::OpenDeveloperPage() {
  EventAggregator().PublishEvent(Events::ScreenBeingChanged("Google:DevelperPage"));
  engine::Application::OpenURL(ShellLinks::DeveloperPage());
}

void GameManager::OpenPrivacyPolicyPage() { engine::Application::OpenURL(ShellLinks::PrivacyPage()); }

void GameManager::OpenOtherGamePage(const std::string& url) { engine::Application::OpenURL(url); }

void GameManager::OpenCalc() {
  if (const auto gate = UnityHelper::FindInActiveObjectByName("Calculator"))
    gate->SetActive(true);
  else
    engine::Log::Warning("GameManager: there is no parental gate named Calculator");
}

// The stored actions outlive this scene: they act through the GameManager of the scene shown
// when the gate is answered, never through this one.
void GameManager::OpenOptionsWithCalc() {
  CalculatorManager::OnSucces = [] {
    if (const auto gameManager = Current().Lock()) gameManager->OpenOptions();
  };
  OpenCalc();
}

void GameManager::OpenRateUsWithCalc() {
  CalculatorManager::OnSucces = [] {
    if (const auto gameManager = Current().Lock()) gameManager->OpenRateUs();
  };
  OpenCalc();
}

void GameManager::OpenDeveloperPageWithCalc() {
  CalculatorManager::OnSucces = [] {
    if (const auto gameManager = Current().Lock()) gameManager->OpenDeveloperPage();
  };
  OpenCalc();
}

void GameManager::OpenOtherGamePageWithCalc(const std::string& url) {
  CalculatorManager::OnSucces = [url] {
    if (const auto gameManager = Current().Lock()) gameManager->OpenOtherGamePage(url);
  };
  OpenCalc();
}

void GameManager::OpenSceneSelectorWithAds() {
  if (GlobalSettings::IsLockActive) {
    EventAggregator().PublishEvent(Events::ShowLockInformation());
    return;
  }
  const auto interstitial = IAdmobInterstital::Connected();
  if (!interstitial || !interstitial->ShowAd()) {
    OpenSceneSelector();
    return;
  }
  // Waits for the ad's end, across a scene change too, and then opens through the GameManager
  // of the scene shown at that moment (which tests the kid lock again).
  const auto once = std::make_shared<engine::Subscription>();
  *once = interstitial->AdClosedOrFailed.Subscribe([once](bool) {
    once->Reset();
    if (const auto gameManager = Current().Lock()) gameManager->OpenSceneSelector();
  });
}

void GameManager::ShowSpinner() {
  if (const auto spinner = Spinner.Lock())
    if (const auto controler = spinner->GetComponent<SpinnerControler>()) controler->Show();
}

void GameManager::HideSpinner() {
  if (const auto spinner = Spinner.Lock())
    if (const auto controler = spinner->GetComponent<SpinnerControler>()) controler->Hide();
}

namespace {
const engine::ComponentRegistration<GameManager> registration(
    "GameManager",
    {engine::Field("DebugInfoText", &GameManager::DebugInfoText), engine::Field("Spinner", &GameManager::Spinner)});
}  // namespace
