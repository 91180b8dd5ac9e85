/*
 * Counts presses and logs screen changes, then answers two yes-or-no questions from them. Each
 * change is recorded first, and then the click total is noted for the screen entered, so the
 * difference between two notes is the number of presses made between those screens. Old entries
 * are dropped, while the game time and the fact that a game was seen are kept apart. All of this
 * is static and outlives the component, which only feeds it.
 */
#include "src/shell/prompts/user_behavior.hpp"

#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {

constexpr auto kRecentWindow = std::chrono::minutes(2);
constexpr double kGameSecondsNeeded = 180;
constexpr std::int32_t kFewClicks = 2;

bool IsGameScene(const std::string& name) { return name.starts_with("GameScene"); }

}  // namespace

void UserBehavior::ResetClassState() {
  ClickCounter = 0;
  _sceneSelectorClickCounter = 0;
  _menuClickCounter = 0;
  _rateUsClickCounter = 0;
  _quitPanelClickCounter = 0;
  _sceneChanges.clear();
  _closedGameSceneSeconds = 0;
  _gameSceneSeen = false;
}

void UserBehavior::Start() { _eventAggregator->SubscribeEvent(this); }

// Pairs with Start: the process-wide aggregator was given this object and must not call it once it
// is gone.
void UserBehavior::OnDestroy() { _eventAggregator->UnsubscribeEvent(this); }

void UserBehavior::Update() {
  const auto& touches = engine::Input::Touches();
  for (const auto& touch : touches)
    if (touch.phase == engine::TouchPhase::Began) ++ClickCounter;
  // The mouse counts only when there are no touches, so a tap also reported as a mouse press is
  // not counted twice.
  if (touches.empty() && engine::Input::GetMouseButtonDown(0)) ++ClickCounter;
}

void UserBehavior::OnEventHandler(const Events::ScreenBeingChanged& e) {
  Record(e.NewScreenName, engine::Time::Now());
  if (e.NewScreenName == "Menu")
    MenuSelected();
  else if (e.NewScreenName == "SceneSelector")
    SceneSelectorSelected();
  else if (e.NewScreenName == "RateUs")
    RateUsSelected();
  else if (e.NewScreenName == "QuitPanel")
    QuitPanelSelected();
}

void UserBehavior::Record(const std::string& screenName, std::chrono::system_clock::time_point now) {
  if (!_sceneChanges.empty()) {
    auto& last = _sceneChanges.back();
    last.SetDuration(now);
    // Added when the game closes, because its entry may be dropped later. Games of 100 and 90
    // seconds make 190, past the 180 needed.
    if (IsGameScene(last.ScreenName)) _closedGameSceneSeconds += last.DurationInSec;
  }
  _sceneChanges.emplace_back(now, screenName);
  if (IsGameScene(screenName)) _gameSceneSeen = true;
  ForgetOldEntries(now);
}

// The size test keeps the latest entry however old, since Record still has to close it. An entry
// exactly two minutes old goes, matching the strict comparison in ScreenChangeInLast2min.
void UserBehavior::ForgetOldEntries(std::chrono::system_clock::time_point now) {
  while (_sceneChanges.size() > 1 && _sceneChanges.front().Date <= now - kRecentWindow) _sceneChanges.pop_front();
}

double UserBehavior::ScreenChangeInLast2min() {
  const auto since = engine::Time::Now() - kRecentWindow;
  double count = 0;
  for (const auto& entry : _sceneChanges)
    if (entry.Date > since) ++count;
  return count;
}

bool UserBehavior::RecentScreensAfterAGame() {
  const double recent = ScreenChangeInLast2min();
  // Three or four changes pass: SceneSelector, Menu and QuitPanel make three. Two are too few, and
  // five look like random tapping.
  return recent > 2 && recent <= 4 && _gameSceneSeen;
}

// The latest entry counts nothing until the next change closes it.
bool UserBehavior::LongEnoughInGames() { return _closedGameSceneSeconds > kGameSecondsNeeded; }

// With 40 clicks noted at SceneSelector, 42 at Menu and 43 at QuitPanel, the differences are 2 and
// 1, so both pass. The run count must be at least 3.
bool UserBehavior::ShowRateUsOnQuit() {
  return _quitPanelClickCounter - _menuClickCounter <= kFewClicks &&
         _menuClickCounter - _sceneSelectorClickCounter <= kFewClicks && RecentScreensAfterAGame() &&
         LongEnoughInGames() && GlobalSettings::RunCntValue > 2;
}

// Leaves out the quit panel's clicks. A stored run count of 3 allows the review from run 4 on;
// zero turns it off.
bool UserBehavior::ShowInAppReviewOnQuit() {
  return _menuClickCounter - _sceneSelectorClickCounter <= kFewClicks && RecentScreensAfterAGame() &&
         LongEnoughInGames() && GlobalSettings::ShowInAppReviewOnQuitRunCnt > 0 &&
         GlobalSettings::ShowInAppReviewOnQuitRunCnt < GlobalSettings::RunCntValue;
}

namespace {
const engine::ComponentRegistration<UserBehavior> registration("UserBehavior");
}  // namespace
