/*
 * Follows a talk bubble from hidden, through its fade-in, to being the one open bubble, and on to
 * its fade-out when another takes over. A tap on a character shows its bubble, and a tap on the
 * open bubble makes it speak. ActiveInstance is the state the bubbles share: it is set once a
 * fade-in has finished, not when it starts, so many tests wait 600 ms or more before they go on.
 * The voice-over setting and the loaded project are global too, and the tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "character_fixture.hpp"
#include "engine/core/project.hpp"
#include "src/core/entities/hide_talk_bubble_if_voiceover_off.hpp"
#include "support/temp_path.hpp"

namespace {

using character_fixture::CharacterTest;

constexpr double kFrameMs = 1000.0 / 60.0;

class TalkBubbleControllerTest : public CharacterTest {
 protected:
  // A bubble counts as visible from the start of its fade-in to the end of its fade-out, so this
  // does not tell whether it is fully open.
  static bool Visible(const std::shared_ptr<TalkBubbleController>& b) { return b->gameObject()->ActiveInHierarchy(); }
};

TEST_F(TalkBubbleControllerTest, BubbleStartsHiddenAndPopsInWithItsCharactersTap) {
  auto sun = Character("Sun");
  auto bubble = BubbleOf(sun);
  EXPECT_FALSE(Visible(bubble));
  const double tap = NowMs();
  Tap({Id(sun)});
  EXPECT_TRUE(Visible(bubble));
  // Exact equality holds because the fade starts inside the tap, before time moves on.
  EXPECT_EQ(FirstAt("Sun/talkBubble:In"), tap);
  RunMs(400);
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), nullptr) << "open only once it has faded in";
  // The waits add up to 600 ms, just past the half-second fade; the check before it was at 400 ms,
  // still inside.
  RunMs(200);
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), bubble);
  EXPECT_TRUE(Visible(bubble));
  RunMs(60000);
  EXPECT_TRUE(Visible(bubble)) << "nothing closes an open bubble but another one";
}

TEST_F(TalkBubbleControllerTest, TapOnAnotherCharacterMovesTheOneOpenBubble) {
  auto sun = Character("Sun");
  auto moon = Character("Moon");
  Tap({Id(sun)});
  RunMs(1000);
  const double tap = NowMs();
  Tap({Id(moon)});
  EXPECT_EQ(FirstAt("Sun/talkBubble:Out", tap), tap) << "the old bubble fades out while the new one fades in";
  EXPECT_EQ(FirstAt("Moon/talkBubble:In", tap), tap);
  RunMs(600);
  EXPECT_FALSE(Visible(BubbleOf(sun)));
  EXPECT_TRUE(Visible(BubbleOf(moon)));
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), BubbleOf(moon));
}

TEST_F(TalkBubbleControllerTest, ShowingTheOpenBubbleAgainDoesNothing) {
  auto sun = Character("Sun");
  Tap({Id(sun)});
  RunMs(600);
  // Removes the "In" line of the first showing, which would otherwise be counted below.
  lines.clear();
  auto again = BubbleOf(sun)->Show();
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(Count("Sun/talkBubble:In"), 0);
}

TEST_F(TalkBubbleControllerTest, CharactersTappedWithinOneFadeLeaveOneBubbleOpen) {
  auto sun = Character("Sun");
  auto moon = Character("Moon");
  Tap({Id(sun)});
  RunMs(100);
  // Sun is 100 ms into its fade and not yet the active instance, so its bubble cannot be found
  // through ActiveInstance at this point and still has to close.
  Tap({Id(moon)});
  RunMs(1200);
  EXPECT_FALSE(Visible(BubbleOf(sun)));
  EXPECT_TRUE(Visible(BubbleOf(moon)));
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), BubbleOf(moon));
}

TEST_F(TalkBubbleControllerTest, ABubbleHiddenWhileItFadesInStaysClosedAndOpensAtTheNextShow) {
  auto sun = Character("Sun");
  auto bubble = BubbleOf(sun);
  bubble->Show().Forget();
  // Hide() comes before any frame has run, while the show is still pending. That show must not
  // make the bubble the active instance when its fade time is over.
  bubble->Hide().Forget();
  RunMs(1000);
  EXPECT_FALSE(Visible(bubble));
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), nullptr) << "a closed bubble is not the open one";
  bubble->Show().Forget();
  RunMs(600);
  EXPECT_TRUE(Visible(bubble));
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), bubble);
}

TEST_F(TalkBubbleControllerTest, TappedOpenBubbleSaysItsWordOnceAtATime) {
  auto sun = Character("Sun");
  Tap({Id(sun)});
  RunMs(600);
  lines.clear();
  const double hello = LengthMs("Talks/hello_english");
  ASSERT_GT(hello, 100);
  const auto bubble = Id(BubbleOf(sun));
  // Both ids lie under the tap, so the missing "Sun:Main" line shows that the bubble kept the tap
  // from its character.
  Tap({bubble, Id(sun)});
  RunMs(hello / 2);
  // The word is half spoken here, so this tap is refused. The next wait brings the total to 1.5
  // lengths, after which a tap speaks again.
  Tap({bubble});
  RunMs(hello);
  EXPECT_EQ(Count("Sun/talkBubble:Saying"), 1);
  EXPECT_EQ(Count("sound:Talks/hello_english"), 1);
  EXPECT_EQ(Count("Sun:Main"), 0) << "the bubble took the tap";
  Tap({bubble});
  EXPECT_EQ(Count("Sun/talkBubble:Saying"), 2) << "it speaks again once done";
}

TEST_F(TalkBubbleControllerTest, HiddenOrSwipedBubbleSaysNothing) {
  auto sun = Character("Sun");
  const auto bubble = Id(BubbleOf(sun));
  Tap({bubble});
  EXPECT_EQ(Count("sound:Talks/hello_english"), 0) << "hidden";
  Tap({Id(sun)});
  RunMs(600);
  // The bubble is open by now, so the silence comes from the swipe and the phase and not from a
  // hidden bubble.
  Touch({bubble}, {bubble}, engine::TouchPhase::Ended, true);
  Touch({bubble}, {bubble}, engine::TouchPhase::Began);
  EXPECT_EQ(Count("sound:Talks/hello_english"), 0) << "swiped or not yet ended";
}

TEST_F(TalkBubbleControllerTest, BubbleTapOverAnEngineTaggedShapeIsIgnored) {
  const auto root = testing_support::UniqueTempPath("bubble_project");
  std::filesystem::create_directories(root);
  std::ofstream(root / "project.json") << R"({"tags": ["highPriorityTouchShapes"]})";
  // Replaces the project for the whole process with one that declares just this tag, before the
  // shape is given it.
  engine::Project::Load(root.string());
  auto sun = Character("Sun");
  auto shape = engine::GameObject::Create("Shape");
  shape->SetTag("highPriorityTouchShapes");
  Tap({Id(sun)});
  RunMs(600);
  Tap({Id(BubbleOf(sun)), Id(shape)});
  EXPECT_EQ(Count("sound:Talks/hello_english"), 0);
  // The same bubble speaks once the shape is no longer under the tap, which proves that the shape
  // caused the silence before.
  Tap({Id(BubbleOf(sun))});
  EXPECT_EQ(Count("sound:Talks/hello_english"), 1);
  // Goes back to the regular project before the temporary folder is deleted.
  engine::Project::Load(engine::AssetPaths::Root());
  std::filesystem::remove_all(root);
}

TEST_F(TalkBubbleControllerTest, WithVoiceoverOffTheBubbleStaysHiddenAndTheCharacterStillAnimates) {
  GlobalSettings::VoiceoverOn = false;
  auto sun = Character("Sun");
  BubbleOf(sun)->gameObject()->AddComponent<HideTalkBubbleIfVoiceoverOff>();
  Tap({Id(sun)});
  EXPECT_FALSE(Visible(BubbleOf(sun)));
  RunMs(1500);
  EXPECT_FALSE(Visible(BubbleOf(sun)));
  // The animation ran from start to end although the bubble could not be shown.
  EXPECT_EQ(Count("Sun:Main"), 1);
  EXPECT_EQ(Count("Sun:Empty"), 1);
  EXPECT_TRUE(logged.empty()) << logged.front();
  // Switches the static setting back on for later tests and sets up the contrasting case.
  GlobalSettings::VoiceoverOn = true;
  auto moon = Character("Moon");
  BubbleOf(moon)->gameObject()->AddComponent<HideTalkBubbleIfVoiceoverOff>();
  Tap({Id(moon)});
  EXPECT_TRUE(Visible(BubbleOf(moon))) << "with voice-over on it shows as usual";
}

TEST_F(TalkBubbleControllerTest, DestroyedOpenBubbleCountsAsNone) {
  auto sun = Character("Sun");
  auto moon = Character("Moon");
  Tap({Id(sun)});
  RunMs(600);
  // Just the bubble's object is destroyed while it is the open one. Moon's tap must then open its
  // own bubble without logging an error over the old one.
  engine::Destroy(BubbleOf(sun)->gameObject());
  RunFrames(1);
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), nullptr);
  Tap({Id(moon)});
  RunMs(600);
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), BubbleOf(moon));
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(TalkBubbleControllerTest, FadeTimesAreHalfASecond) {
  auto sun = Character("Sun");
  auto moon = Character("Moon");
  Tap({Id(sun)});
  RunMs(1000);
  Tap({Id(moon)});
  const double tap = NowMs();
  double hiddenAt = -1;
  // Steps one frame at a time, for at most 60 frames or about a second, to catch the frame in
  // which the bubble disappears. If it stays visible, hiddenAt remains -1 and the check below
  // fails.
  for (int i = 0; i < 60 && hiddenAt < 0; ++i) {
    RunFrames(1);
    if (!Visible(BubbleOf(sun))) hiddenAt = NowMs();
  }
  // Two frames either way accept about 466.7 to 533.3 ms.
  EXPECT_NEAR(hiddenAt - tap, 500, 2 * kFrameMs);
}

}  // namespace
