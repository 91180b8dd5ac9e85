/*
 * Runs the GameManager of small test scenes through scene loads, back key presses, panels and
 * double taps. A test opens a scene, calls the manager or presses back, lets a few frames pass and
 * compares the active scene, the visible panels and the traced events. Loads need several frames
 * to finish, so the frame counts decide whether a check sees the state during a load or after it.
 * The current and previous scene names and the panel flags are static, shared by the managers of
 * successive scenes, and several tests pin down how they differ from the scene really active.
 */
#include "src/shell/navigation/game_manager.hpp"

#include <gtest/gtest.h>

#include "engine/log/log.hpp"
#include "engine/platform/device.hpp"
#include "navigation_fixture.hpp"

namespace {

using navigation_test::NavigationTest;

TEST_F(NavigationTest, StartHidesTheMenuPanelsAndKeepsMain) {
  Open("Menu");
  for (const char* panel : {"Canvas/Options", "Canvas/RateUs", "Canvas/Calculator", "Canvas/Quit"})
    EXPECT_FALSE(IsActive(panel)) << panel;
  EXPECT_TRUE(IsActive("Canvas/Main"));
  EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::kSleepNever);
}

// One back key press: the state before it, then the scene, the panel and the screen announcements
// expected after it. An empty panel name means that neither Options nor Quit is open.
struct BackCase {
  const char* what;
  std::string scene;
  std::string openPanel;  // opened before the key: "Options", "Quit", or none
  bool lockActive;
  std::string sceneAfter;
  std::string panelOpenAfter;
  std::vector<std::string> screensAnnounced;
  // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.what; }
};

class BackKeyTest : public NavigationTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, Routes) {
  const auto& c = GetParam();
  Open(c.scene);
  if (c.openPanel == "Options") Manager()->OpenOptions();
  if (c.openPanel == "Quit") Manager()->OpenQuitPanel();
  // The lock goes on only after the panel has been opened, so it affects the key press and not the
  // preparation.
  GlobalSettings::IsLockActive = c.lockActive;
  // Opening a panel announces a screen itself. Without this, SecondBackClosesQuit would find
  // "QuitPanel" where it expects nothing.
  trace.clear();

  PressBack();
  // Enough frames for a scene load started by the key to finish.
  RunFrames(3);

  EXPECT_EQ(ActiveScene(), c.sceneAfter);
  EXPECT_EQ(IsActive("Canvas/Quit"), c.panelOpenAfter == "Quit");
  EXPECT_EQ(IsActive("Canvas/Options"), c.panelOpenAfter == "Options");
  // Options is the panel that replaces Main; Quit leaves it visible. The check runs for all
  // scenes, so the game scene and the selector need an active "Canvas/Main" too.
  EXPECT_EQ(IsActive("Canvas/Main"), c.panelOpenAfter != "Options");
  std::vector<std::string> screens;
  for (const auto& e : Traced("event", "ScreenBeingChanged")) screens.push_back(e["fields"]["NewScreenName"]);
  EXPECT_EQ(screens, c.screensAnnounced);
}

// The last argument turns each case's name into part of the test name, so the names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyTest,
    ::testing::Values(
        BackCase{"OpenPanelCloses", "Menu", "Options", false, "Menu", "", {}},
        BackCase{"MenuOpensQuit", "Menu", "", false, "Menu", "Quit", {"QuitPanel"}},
        BackCase{"SecondBackClosesQuit", "Menu", "Quit", false, "Menu", "", {}},
        BackCase{"GameSceneLeavesForSelector", "GameSceneFarm", "", false, "SceneSelector", "", {"SceneSelector"}},
        BackCase{"SelectorReturnsToMenu", "SceneSelector", "", false, "Menu", "", {"Menu"}},
        BackCase{"NothingDuringLockInMenu", "Menu", "", true, "Menu", "", {}},
        BackCase{"NothingDuringLockInGame", "GameSceneFarm", "", true, "GameSceneFarm", "", {}},
        BackCase{"LockKeepsAPanelOpen", "Menu", "Options", true, "Menu", "Options", {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NavigationTest, TheBackKeyDuringTheLockSkipsTheWholeFrameOfShellWork) {
  Open("Menu");
  // The value 7 and the stale flag below act as markers: a frame that does its shell work shows
  // the 7 and corrects the flag.
  GlobalSettings::RunCntValue = 7;
  GlobalSettings::IsLockActive = true;
  GameManager::IsQuitScreenVisible = true;  // stale on purpose
  PressBack();
  EXPECT_TRUE(GameManager::IsQuitScreenVisible);
  EXPECT_EQ(Manager()->DebugInfoText->GetText(), "0");

  // The lock is still on in this frame, yet the work is done: it is the back key together with the
  // lock that skips a frame, not the lock alone.
  RunFrames(1);
  EXPECT_FALSE(GameManager::IsQuitScreenVisible);
  EXPECT_EQ(Manager()->DebugInfoText->GetText(), "7");
}

TEST_F(NavigationTest, OneLoadAtATime) {
  Open("Menu");
  // Kept because the manager is destroyed with its scene; holding it allows the IsDestroyed check
  // after the load.
  const auto menuManager = Manager();
  menuManager->LoadScene("SceneSelector");
  // Asked for in the same frame as the first load, and dropped: the first request wins, not the
  // latest.
  menuManager->LoadScene("GameSceneFarm");
  RunFrames(1);
  menuManager->LoadScene("GameSceneFarm");  // a tap while the load runs
  RunFrames(4);

  EXPECT_EQ(ScenesLoaded(), std::vector<std::string>{"SceneSelector"});
  EXPECT_EQ(Traced("event", "GameSceneBeingChanged").size(), 1u);
  EXPECT_EQ(GameManager::CurrentSceneName(), "SceneSelector");
  EXPECT_TRUE(menuManager->IsDestroyed());
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(NavigationTest, ALoadAnnouncesTheSceneChangeThenTheScreen) {
  Open("Menu");
  Manager()->LoadScene("SceneSelector");
  RunFrames(3);
  // Manager() is asked again here, since the one from the menu went away with its scene.
  Manager()->LoadScene("GameSceneFarm");
  RunFrames(3);

  std::vector<nlohmann::json> events;
  // Keeps only the type and the fields, so other keys in a trace line do not matter. The order of
  // the events does, as vectors are compared element by element.
  for (const auto& line : Traced("event")) events.push_back({{"type", line["type"]}, {"fields", line["fields"]}});
  const std::vector<nlohmann::json> expected = {
      {{"type", "GameSceneBeingChanged"},
       {"fields", {{"NewSceneName", "SceneSelector"}, {"PrevSceneName", "Menu"}, {"IsGameScene", false}}}},
      {{"type", "ScreenBeingChanged"}, {"fields", {{"NewScreenName", "SceneSelector"}}}},
      {{"type", "GameSceneBeingChanged"},
       {"fields", {{"NewSceneName", "GameSceneFarm"}, {"PrevSceneName", "SceneSelector"}, {"IsGameScene", true}}}},
      {{"type", "ScreenBeingChanged"}, {"fields", {{"NewScreenName", "GameSceneFarm"}}}},
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(GameManager::CurrentSceneName(), "GameSceneFarm");
  EXPECT_EQ(GameManager::PrevSceneName(), "SceneSelector");
}

TEST_F(NavigationTest, TheFirstLoadMovesMenuIntoPrevSceneNameWhateverWasActive) {
  Open("SceneSelector");
  Manager()->LoadScene("GameSceneFarm");
  // The names move at the request, before a frame has run. The static current name still said
  // "Menu" although the selector was open, and that is what becomes the previous name.
  EXPECT_EQ(GameManager::PrevSceneName(), "Menu");
  RunFrames(2);  // announced once the scene has been read, at the end of the first frame
  const auto changed = Traced("event", "GameSceneBeingChanged");
  ASSERT_EQ(changed.size(), 1u);
  // The event names the scene that was really active, so here it differs from PrevSceneName().
  EXPECT_EQ(changed[0]["fields"]["PrevSceneName"], "SceneSelector");
}

TEST_F(NavigationTest, TheSpinnerShowsWhileLoadingAndIsGoneAfter) {
  Open("Menu");
  Manager()->LoadScene("SceneSelector");
  // No frame has run yet: the spinner must appear within the call itself.
  EXPECT_TRUE(IsActive("Spinner"));
  RunFrames(1);
  EXPECT_TRUE(IsActive("Spinner")) << "still reading the scene";
  RunFrames(2);
  EXPECT_EQ(ActiveScene(), "SceneSelector");
  EXPECT_FALSE(IsActive("Spinner"));
  std::vector<bool> shown;
  for (const auto& line : Traced("spinner")) shown.push_back(line["visible"]);
  // Shown and hidden by the load, then the new scene's spinner hides itself when it starts.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
}

TEST_F(NavigationTest, AFailedLoadHidesTheSpinnerKeepsTheNamesAnnouncesNothingAndLetsTheNextLoadRun) {
  Open("Menu");
  Manager()->LoadScene("GameSceneNowhere");
  RunFrames(3);
  EXPECT_TRUE(Traced("event", "GameSceneBeingChanged").empty()) << "the music would fade for nothing";
  EXPECT_TRUE(Traced("event", "ScreenBeingChanged").empty());
  EXPECT_EQ(ActiveScene(), "Menu");
  EXPECT_FALSE(IsActive("Spinner"));
  // Since a request moves the names at once, a failed load must leave them as they were before:
  // "Menu" as current and no previous scene at all.
  EXPECT_EQ(GameManager::CurrentSceneName(), "Menu");
  EXPECT_EQ(GameManager::PrevSceneName(), std::nullopt);

  // A failed load must also release the guard that allows one load at a time, or this request
  // would be dropped.
  Manager()->LoadScene("SceneSelector");
  RunFrames(3);
  EXPECT_EQ(ActiveScene(), "SceneSelector");
}

// The first tap asks for a second one and shows the 50 circle. A second tap inside the window
// shows the 100 circle and starts the load.
TEST_F(NavigationTest, DoubleTapOpensTheSceneSelectorWithinTheWindow) {
  Open("Menu");
  Manager()->OpenSceneSelectorWithDoubleClick();
  RunFrames(1);
  EXPECT_EQ(Traced("event", "NeedDoubleClick").size(), 1u);
  EXPECT_TRUE(IsActive("buttonCircle50"));
  EXPECT_FALSE(IsActive("buttonCircle100"));

  RunFrames(61);  // the window runs out: the next tap is a first tap again
  EXPECT_FALSE(IsActive("buttonCircle50"));
  Manager()->OpenSceneSelectorWithDoubleClick();
  EXPECT_EQ(Traced("event", "NeedDoubleClick").size(), 2u);
  // Ten frames are well inside the window, so the next tap counts as the second of the pair
  // started above.
  RunFrames(10);

  Manager()->OpenSceneSelectorWithDoubleClick();
  RunFrames(1);
  EXPECT_FALSE(IsActive("buttonCircle50"));
  EXPECT_TRUE(IsActive("buttonCircle100"));
  Manager()->OpenSceneSelectorWithDoubleClick();  // a third tap during the load
  RunFrames(3);
  EXPECT_EQ(ScenesLoaded(), std::vector<std::string>{"SceneSelector"});
  EXPECT_EQ(Traced("event", "GameSceneBeingChanged").size(), 1u);
}

TEST_F(NavigationTest, WithoutProgressCirclesTheDoubleTapWindowNeverRunsOut) {
  Open("SceneSelector");
  Manager()->OpenSceneSelectorWithDoubleClick();
  // Far longer than the 61 frames that end the window in the menu, and the second tap still loads.
  RunFrames(300);
  Manager()->OpenSceneSelectorWithDoubleClick();
  RunFrames(2);
  // The scene to open is the one already active, so the event shows that a load took place where
  // the scene name could not.
  EXPECT_EQ(Traced("event", "GameSceneBeingChanged").size(), 1u);
}

TEST_F(NavigationTest, TheKidLockRefusesTheSceneSelector) {
  Open("Menu");
  GlobalSettings::IsLockActive = true;
  // Under the lock the request turns into a ShowLockInformation event, the one the lock button
  // answers with its hint.
  Manager()->OpenSceneSelector();
  RunFrames(3);
  EXPECT_EQ(Traced("event", "ShowLockInformation").size(), 1u);
  EXPECT_TRUE(Traced("event", "GameSceneBeingChanged").empty());
  EXPECT_EQ(ActiveScene(), "Menu");
}

struct PanelCase {
  const char* what;
  // A pointer to the member function that opens the panel, so one test body serves the three
  // panels.
  void (GameManager::*open)();
  std::string panel;
  std::string screen;
  // True for Quit, which opens over Main; Options and RateUs hide it.
  bool mainStays;
  friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.what; }
};

class PanelTest : public NavigationTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, OpensItsPanelAndAnnouncesTheScreen) {
  const auto& c = GetParam();
  Open("Menu");
  (Manager().get()->*c.open)();
  EXPECT_TRUE(IsActive("Canvas/" + c.panel));
  EXPECT_EQ(IsActive("Canvas/Main"), c.mainStays);
  const auto screens = Traced("event", "ScreenBeingChanged");
  // Asserted rather than expected, because the next line reads the first element.
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]["fields"]["NewScreenName"], c.screen);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelTest,
                         ::testing::Values(PanelCase{"Options", &GameManager::OpenOptions, "Options", "Options", false},
                                           PanelCase{"RateUs", &GameManager::OpenRateUs, "RateUs", "RateUs", false},
                                           PanelCase{"Quit", &GameManager::OpenQuitPanel, "Quit", "QuitPanel", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(NavigationTest, ExternalPagesOpenTheirAddresses) {
  Open("Menu");
  Manager()->OpenDeveloperPage();
  Manager()->OpenPrivacyPolicyPage();
  Manager()->OpenOtherGamePage("https://example.com/other-game");
  std::vector<std::string> urls;
  for (const auto& line : Traced("url_opened")) urls.push_back(line["url"]);
  EXPECT_EQ(urls, (std::vector<std::string>{"https://example.com/developer", "https://example.com/privacy",
                                            "https://example.com/other-game"}));
  // Three pages are opened but only one screen is announced, and its name is compared letter for
  // letter.
  const auto screens = Traced("event", "ScreenBeingChanged");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]["fields"]["NewScreenName"], "Google:DevelperPage");
}

TEST_F(NavigationTest, PanelFlagsFollowTheClassWideSceneName) {
  Open("Menu");
  Manager()->OpenQuitPanel();
  RunFrames(1);
  EXPECT_TRUE(GameManager::IsQuitScreenVisible);
  // While the load runs, the name already points at the next scene.
  Manager()->LoadScene("SceneSelector");
  RunFrames(1);
  // The quit panel was never closed. The flag drops because the current name is no longer "Menu",
  // even before the new scene is active.
  EXPECT_FALSE(GameManager::IsQuitScreenVisible);
  RunFrames(2);
  ASSERT_EQ(ActiveScene(), "SceneSelector");
  EXPECT_TRUE(IsActive("BackMenu/LockButton/PanelUnlock"));
  EXPECT_FALSE(GameManager::IsUnlockedPanelVisible) << "only game scenes have an unlock panel";

  Manager()->LoadScene("GameSceneFarm");
  RunFrames(3);
  EXPECT_FALSE(GameManager::IsUnlockedPanelVisible);
  // Walks the loaded objects by name, which also reaches a panel that is inactive. The flag
  // follows in the next frame.
  engine::GameObject::ForEachLoaded([](engine::GameObject& o) {
    if (o.Name() == "PanelUnlock") o.SetActive(true);
  });
  RunFrames(1);
  EXPECT_TRUE(GameManager::IsUnlockedPanelVisible);
}

TEST_F(NavigationTest, TheDeviceIdentifierIsLoggedInDebugBuildsOnly) {
  std::vector<std::string> info;
  // Added before the scene opens, because the identifier is logged while it does. The hook writes
  // to a local list, so it must be removed before the test returns.
  const int hook = engine::Log::AddHook([&](const std::string& text, const std::string&, engine::LogKind kind) {
    if (kind == engine::LogKind::Info) info.push_back(text);
  });
  Open("Menu");
  engine::Log::RemoveHook(hook);
  // This local hides the fixture's list of the same name for the rest of the test.
  bool logged = false;
  for (const auto& line : info) logged = logged || line.starts_with("Device Id:");
#ifdef NDEBUG
  // NDEBUG is read as this test is compiled, so the manager has to be built in the same mode for
  // the expectation to fit.
  EXPECT_FALSE(logged);
#else
  EXPECT_TRUE(logged);
#endif
}

}  // namespace
