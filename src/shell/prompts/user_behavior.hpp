#pragma once
#include <chrono>
#include <cstdint>
#include <deque>

#include "engine/core/component.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/shell/prompts/screen_change_history.hpp"

// Tells a toddler's wild tapping from an adult's purposeful walk out through the menus: counts
// new touches and records every screen change, and from both decides whether the quit panel
// offers the rate-us dialog or the store's review. The state is the process's, not a scene's.
class UserBehavior : public engine::Component, public Events::ISubscriber<Events::ScreenBeingChanged> {
 public:
  static inline std::int32_t ClickCounter = 0;

  static bool ShowRateUsOnQuit();
  static bool ShowInAppReviewOnQuit();
  static double ScreenChangeInLast2min();

  static void MenuSelected() { _menuClickCounter = ClickCounter; }
  static void SceneSelectorSelected() { _sceneSelectorClickCounter = ClickCounter; }
  static void RateUsSelected() { _rateUsClickCounter = ClickCounter; }
  static void QuitPanelSelected() { _quitPanelClickCounter = ClickCounter; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnEventHandler(const Events::ScreenBeingChanged& e) override;

  // The entries kept: the last one, and every one of the last two minutes.
  static const std::deque<ScreenChangeHistory>& SceneChanges() { return _sceneChanges; }
  // A fresh process again (tests).
  static void ResetClassState();

 private:
  static void Record(const std::string& screenName, std::chrono::system_clock::time_point now);
  static void ForgetOldEntries(std::chrono::system_clock::time_point now);
  static bool RecentScreensAfterAGame();
  static bool LongEnoughInGames();

  static inline std::int32_t _sceneSelectorClickCounter = 0;
  static inline std::int32_t _menuClickCounter = 0;
  static inline std::int32_t _rateUsClickCounter = 0;
  static inline std::int32_t _quitPanelClickCounter = 0;
  static inline std::deque<ScreenChangeHistory> _sceneChanges;
  // What the rules read from entries already forgotten, so a day-long session stays small.
  static inline double _closedGameSceneSeconds = 0;
  static inline bool _gameSceneSeen = false;

  Events::EventAggregator* _eventAggregator = &Events::EventAggregator::Instance();
};
