#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "src/core/events/event_aggregator.hpp"

// The app shell of every scene: the only place that loads scenes (one load at a time, with
// the spinner), the back key, the menu panels, the double-tap opening of the scene selector,
// external pages, and the two panel flags the banner rules read. Each scene has its own; what
// outlives a scene is class-wide.
class GameManager : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> DebugInfoText;
  engine::Ref<engine::GameObject> Spinner;

  // The scene being loaded or shown; changes when a load starts.
  static const std::string& CurrentSceneName() { return _currentSceneName; }
  // What CurrentSceneName was before the last load started; none before the first.
  static const std::optional<std::string>& PrevSceneName() { return _prevSceneName; }
  static inline bool IsQuitScreenVisible = false;
  static inline bool IsUnlockedPanelVisible = false;

  // The GameManager of the scene being shown. Whatever outlives a scene (an action kept for
  // later, a handler on a kept object) acts through this one, never through one it saw
  // earlier: that one died with its scene. Null between a scene's end and the next one's.
  static engine::Ref<GameManager> Current() { return _current; }

  Events::EventAggregator& EventAggregator() const {
    return _eventAggregator ? *_eventAggregator : Events::EventAggregator::Instance();
  }

  // Operations for the buttons of the scenes.
  void LoadScene(const std::string& sceneName);
  void OpenMenu();
  void OpenSceneSelector();
  void OpenSceneSelectorWithDoubleClick();
  void OpenOptions();
  void OpenRateUs();
  void OpenRateUsOnQuit();
  void OpenQuitPanel();
  void OpenDeveloperPage();
  void OpenPrivacyPolicyPage();
  void OpenOtherGamePage(const std::string& url);
  // Adult screens and pages behind the parental gate: each stores what a right answer opens
  // (replacing what was stored), then opens the gate.
  void OpenCalc();
  void OpenOptionsWithCalc();
  void OpenRateUsWithCalc();
  void OpenDeveloperPageWithCalc();
  void OpenOtherGamePageWithCalc(const std::string& url);
  // The scene selector behind an interstitial of ad network A, or at once while none can show.
  void OpenSceneSelectorWithAds();
  void ShowSpinner();
  void HideSpinner();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // The class-wide state of a fresh process (tests).
  static void ResetClassState();

 private:
  engine::Task<> LoadSceneRoutine(std::string sceneName);
  bool AnyMenuScreenActive() const;
  void HideMenuScreens() const;
  void OpenPanel(const std::string& panelName, const std::string& screenName, bool hideMain);
  void HandleBackKey();
  void RunDoubleClickTimer();
  void RefreshPanelFlags() const;

  Events::EventAggregator* _eventAggregator = &Events::EventAggregator::Instance();
  std::shared_ptr<engine::AsyncOperation> _loadSceneAsync;
  std::vector<std::string> _menuScreens{"Canvas/Options", "Canvas/RateUs", "Canvas/Calculator", "Canvas/Quit"};
  std::int32_t _clickCounter = 0;
  float _needDoubleCLickTimerInterval = 1.0f;
  engine::Ref<engine::GameObject> _buttonCircle50;
  engine::Ref<engine::GameObject> _buttonCircle100;

  static inline std::string _currentSceneName = "Menu";
  static inline std::optional<std::string> _prevSceneName;
  static inline engine::Ref<GameManager> _current;
};
