/*
 * Drags a lock button with simulated touches, presses the back key and lets frames run, then
 * checks what the lock did. SetUp builds the button, its two panels and the target in code, with
 * no scene loaded. A test usually reaches the locked state through Lock() and unlocks by dragging
 * to the target again. Results are read from the panels, the button's position, the static state
 * in GlobalSettings and ScreenPinning, and the trace of events and sounds.
 */
#include "src/shell/lock/lock_button_controller.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/project.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/platform/screen_pinning.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/lock/lock_task_mode.hpp"
#include "support/touch_screen_fixture.hpp"

namespace {

// The lock as a game scene holds it: "BackMenu/LockButton" with its two panels, the target and
// the shadow beside it; the button one unit wide at (-4, -3), the target at (2, -3).
class LockButtonTest : public testing_support::TouchScreenTest {
 protected:
  // Both points share the same height and lie six units apart, so a sideways slide alone can reach
  // the target.
  static constexpr engine::Vector3 kButton{-4, -3, 0};
  static constexpr engine::Vector3 kTarget{2, -3, 0};

  void SetUp() override {
    TouchScreenTest::SetUp();
    _oldRoot = engine::AssetPaths::Root();
    engine::AssetPaths::SetRoot(TAPFARM_ASSET_DIR);
    GlobalSettings::ResetToDefaults();
    // The settings and the pin state are static and outlive a test, so they are reset here and
    // again in TearDown.
    engine::ScreenPinning::Reset();
    auto backMenu = engine::GameObject::Create("BackMenu");
    button = engine::GameObject::Create("LockButton", backMenu->transform());
    button->transform()->SetPosition(kButton);
    button->AddComponent<engine::SpriteRenderer>()->SetSize({1, 1});
    button->AddComponent<engine::BoxCollider2D>();
    engine::GameObject::Create("Panel", button->transform());
    engine::GameObject::Create("PanelUnlock", button->transform())->SetActive(false);
    auto container = engine::GameObject::Create("TargetContainer", backMenu->transform());
    auto target = engine::GameObject::Create("Target", container->transform());
    target->transform()->SetPosition(kTarget);
    target->AddComponent<engine::SpriteRenderer>();
    engine::GameObject::Create("ButtonShadow", backMenu->transform())->AddComponent<engine::SpriteRenderer>();
    auto debug = engine::GameObject::Create("DebugText");
    // The controller is added after the panels, the target and the shadow exist, and gets its text
    // and sound before the first frame runs.
    lock = button->AddComponent<LockButtonController>();
    lock->DebugText = debug->AddComponent<engine::ui::Text>();
    lock->DisabledSound = engine::AudioClip::LoadAsset("audio/plop");
    RunFrames(1);
  }
  void TearDown() override {
    TouchScreenTest::TearDown();
    engine::AssetPaths::SetRoot(_oldRoot);
    GlobalSettings::ResetToDefaults();
    engine::ScreenPinning::Reset();
  }

  // One finger from the button towards `to`, moved in steps, lifted or held.
  void Drag(engine::Vector3 to, bool lift = true) {
    Finger(engine::InputEvent::Kind::FingerDown, Pixels(kButton));
    // Ten equal steps: towards the target each is 0.6 units, so x goes from -4 over -3.4 and -2.8
    // up to 2.
    for (int step = 1; step <= 10; ++step)
      Finger(engine::InputEvent::Kind::FingerMove, Pixels(kButton + (to - kButton) * (step / 10.0f)));
    if (lift) Finger(engine::InputEvent::Kind::FingerUp, Pixels(to));
  }
  // Takes the whole way a player would: the drag opens the panel, its button pins. The trace is
  // cleared last, so that a test counts only what happens after locking.
  void Lock() {
    Drag(kTarget);
    lock->SetLockAndClosePanel();
    RunFrames(1);
    trace.clear();
  }
  void PressBack() {
    engine::InputEvent key;
    key.kind = engine::InputEvent::Kind::KeyDown;
    engine::Input::PushEvent(key);
    RunFrames(1);
  }
  // Sixty frames make a second. Adding 0.5 before the cast rounds to the nearest frame, so a
  // product just under a whole number does not lose one.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // Relies on the path lookup passing over inactive objects: a hidden panel is not found and
  // counts as not shown.
  bool Shown(const char* panel) const {
    return engine::GameObject::Find(std::string("BackMenu/LockButton/") + panel) != nullptr;
  }
  // An empty type counts every line of the kind. Lines without a type read as an empty string, so
  // they never match a type that was asked for.
  std::size_t Count(const std::string& kind, const std::string& type = "") const {
    std::size_t n = 0;
    for (const auto& line : trace)
      if (line["kind"] == kind && (type.empty() || line.value("type", std::string()) == type)) ++n;
    return n;
  }
  engine::Vector3 ButtonAt() const { return button->transform()->Position(); }

  std::shared_ptr<engine::GameObject> button;
  std::shared_ptr<LockButtonController> lock;

 private:
  std::string _oldRoot;
};

TEST_F(LockButtonTest, StartsWithThePanelClosedAndNothingPinned) {
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_FALSE(engine::ScreenPinning::IsPinned());
}

TEST_F(LockButtonTest, TheSliderFollowsTheFingerSidewaysOnlyAndGoesBackWhenLiftedShort) {
  // The finger ends two units higher and three to the right, still three short of the target. Only
  // x may follow; y has to stay at -3.
  Drag({-1, -1, 0}, /*lift*/ false);
  EXPECT_NEAR(ButtonAt().x, -1, 0.05);
  EXPECT_FLOAT_EQ(ButtonAt().y, kButton.y);
  Finger(engine::InputEvent::Kind::FingerUp, Pixels({-1, -1, 0}));
  EXPECT_NEAR(ButtonAt().x, kButton.x, 0.01);
  EXPECT_FALSE(Shown("Panel"));
}

TEST_F(LockButtonTest, ReachingTheTargetOpensTheLockPanelAndPinsOnlyOnItsButton) {
  // The finger stays down, which shows that reaching the target is enough to open the panel,
  // without a lift.
  Drag(kTarget, /*lift*/ false);
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_NEAR(ButtonAt().x, kButton.x, 0.01) << "the slider snaps back";
  EXPECT_FALSE(engine::ScreenPinning::IsPinned());
  EXPECT_FALSE(GlobalSettings::IsLockActive);
  Finger(engine::InputEvent::Kind::FingerUp, Pixels(kTarget));

  lock->SetLockAndClosePanel();
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_TRUE(engine::ScreenPinning::IsPinned());
  EXPECT_TRUE(GlobalSettings::IsLockActive);
}

TEST_F(LockButtonTest, WhileLockedTheGestureUnpinsAtOnceAndTheUnlockPanelStaysAMinute) {
  GlobalSettings::InterstitalShowAdOnUnlock = true;
  Lock();
  Drag(kTarget);
  EXPECT_FALSE(engine::ScreenPinning::IsPinned());
  EXPECT_FALSE(GlobalSettings::IsLockActive);
  EXPECT_TRUE(Shown("PanelUnlock"));
  EXPECT_FALSE(Shown("Panel"));
  // The ad event comes after a delay: none right after the drag, one by the end of the first
  // second.
  EXPECT_EQ(Count("event", "ShowInterstitialAd"), 0u);
  RunSeconds(1);
  EXPECT_EQ(Count("event", "ShowInterstitialAd"), 1u);
  // 1 + 58 = 59 seconds have passed, so the panel still shows; two more make 61 and it must be
  // gone.
  RunSeconds(58);
  EXPECT_TRUE(Shown("PanelUnlock"));
  RunSeconds(2);
  EXPECT_FALSE(Shown("PanelUnlock"));
}

TEST_F(LockButtonTest, NoInterstitialAfterAnUnlockUnlessTheSettingAsks) {
  Lock();
  Drag(kTarget);
  // Twice the time within which the event appears when the setting is on.
  RunSeconds(2);
  EXPECT_EQ(Count("event", "ShowInterstitialAd"), 0u);
}

TEST_F(LockButtonTest, ClosingTheUnlockPanelEndsItsWait) {
  Lock();
  Drag(kTarget);
  lock->CloseUnlockPanel();
  EXPECT_FALSE(Shown("PanelUnlock"));
  // Opened again by hand, so that a wait still running would be noticed when it closed the panel.
  // The search starts from the button's transform because the hidden panel cannot be found by
  // path.
  button->transform()->Find("PanelUnlock")->gameObject()->SetActive(true);
  RunSeconds(61);
  EXPECT_TRUE(Shown("PanelUnlock")) << "the cancelled wait closes nothing later";
}

TEST_F(LockButtonTest, ANewUnlockReplacesTheWaitOfTheLastOne) {
  Lock();
  Drag(kTarget);
  RunSeconds(30);
  Lock();
  Drag(kTarget);
  // About 65 seconds after the first unlock but only 35 after the second. The next 30 bring the
  // second to 65, past its own minute.
  RunSeconds(35);
  EXPECT_TRUE(Shown("PanelUnlock")) << "the first unlock's minute is over, the second's is not";
  RunSeconds(30);
  EXPECT_FALSE(Shown("PanelUnlock"));
}

// lockedBefore picks the direction that fails: from unlocked it is the pinning, from locked the
// unpinning.
struct PinFailureCase {
  const char* what;
  bool lockedBefore;
};

TEST_F(LockButtonTest, APinningFailureShowsItsMessageAndChangesNothing) {
  for (const auto c : {PinFailureCase{"pin", false}, PinFailureCase{"unpin", true}}) {
    SCOPED_TRACE(c.what);
    // Both cases run in one fixture, so the failure set by the first must be gone before Lock()
    // can pin for the second.
    engine::ScreenPinning::Reset();
    GlobalSettings::IsLockActive = false;
    GlobalSettings::InterstitalShowAdOnUnlock = true;
    if (c.lockedBefore) Lock();
    engine::ScreenPinning::SetFailure("pinning is not allowed here");
    trace.clear();
    if (c.lockedBefore)
      Drag(kTarget);
    else
      lock->SetLockAndClosePanel();
    RunSeconds(2);
    EXPECT_EQ(GlobalSettings::IsLockActive, c.lockedBefore);
    EXPECT_EQ(engine::ScreenPinning::IsPinned(), c.lockedBefore);
    // This Lock() belongs to the DebugText reference and yields the text object; it is not the
    // fixture's helper.
    EXPECT_EQ(lock->DebugText.Lock()->GetText(), "pinning is not allowed here");
    EXPECT_FALSE(Shown("PanelUnlock")) << "a device still pinned is never shown as free";
    EXPECT_EQ(Count("event", "ShowInterstitialAd"), 0u);
    EXPECT_TRUE(Logged("pinning is not allowed here"));
    EXPECT_EQ(LockTaskMode::ErrorMsg, "pinning is not allowed here");
  }
}

TEST_F(LockButtonTest, WhileLockedTheBackKeyAndARefusalPlayTheHintOnceAtATime) {
  Lock();
  PressBack();
  RunSeconds(0.5);
  // Half way from x = -4 to the middle at 0 is -2.
  EXPECT_NEAR(ButtonAt().x, -2, 0.2) << "half way to the middle of the screen's lower half";
  PressBack();
  // The second key press and this event both arrive while the hint is playing, so the sound count
  // must stay at one.
  Events::EventAggregator::Instance().PublishEvent(Events::ShowLockInformation());
  RunSeconds(2);
  EXPECT_EQ(Count("sound_played"), 1u);
  EXPECT_NEAR(ButtonAt().x, kButton.x, 0.01);
  EXPECT_NEAR(ButtonAt().y, kButton.y, 0.01);

  Events::EventAggregator::Instance().PublishEvent(Events::ShowLockInformation());
  RunSeconds(2.5);
  EXPECT_EQ(Count("sound_played"), 2u) << "a hint that has ended can play again";
}

TEST_F(LockButtonTest, TheBackKeyPlaysNoHintWhileUnlocked) {
  PressBack();
  RunSeconds(2);
  EXPECT_EQ(Count("sound_played"), 0u);
}

TEST_F(LockButtonTest, TheButtonTakesNoDragDuringTheHint) {
  Lock();
  PressBack();
  RunFrames(2);
  // If the button took this drag, it would reach the target and unlock, and IsLockActive would
  // turn false.
  Drag(kTarget);
  EXPECT_TRUE(GlobalSettings::IsLockActive);
}

// Leaving the scene is the usual next step after an unlock, and the hint may be playing.
TEST_F(LockButtonTest, TheWaitsEndQuietlyWhenTheButtonIsDestroyed) {
  GlobalSettings::InterstitalShowAdOnUnlock = true;
  Lock();
  Drag(kTarget);
  RunSeconds(0.5);
  // Destroying the parent takes the button along after half a second, before the ad event has come
  // and long before the panel's minute ends.
  engine::Destroy(button->ParentObject());
  RunSeconds(61);
  EXPECT_EQ(Count("event", "ShowInterstitialAd"), 0u);

  // The last references held here go before the log is checked, so anything logged on their
  // release counts too.
  button.reset();
  lock.reset();
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
