/*
 * Sends taps and other gestures to characters and checks who reacts, when an animation may run
 * again, and what a failed or destroyed character leaves behind. The tests advance simulated time
 * themselves and then read the recorded trace lines, such as "Cow:Main". Lines pile up until a
 * test clears them, so a count covers everything since the last clear.
 */
#include <gtest/gtest.h>

#include "character_fixture.hpp"
#include "engine/core/game_object.hpp"

namespace {

using character_fixture::CharacterTest;
using character_fixture::TestCharacter;

class EntityBaseTest : public CharacterTest {};

TEST_F(EntityBaseTest, TapPlaysMainWithTheTapSoundThenEmptyAndRefusesASecondTapMeanwhile) {
  auto cow = Character("Cow", false);
  const double boing = LengthMs("audio/boing");
  ASSERT_GT(boing, 100);
  const double tap = NowMs();
  Tap({Id(cow)});
  EXPECT_TRUE(cow->Running());
  RunMs(boing / 2);
  // Half the sound's length has passed, so the first run is still active and this tap must be
  // refused. The full length that follows brings the total to 1.5 lengths, well past the end.
  Tap({Id(cow)});
  RunMs(boing);
  EXPECT_FALSE(cow->Running());
  EXPECT_EQ(Count("Cow:Main"), 1);
  EXPECT_EQ(Count("sound:audio/boing"), 1);
  // The tolerance is two frames at 60 per second, about 33.3 ms.
  EXPECT_NEAR(FirstAt("Cow:Empty") - tap, boing, 2 * 1000.0 / 60.0);
  Tap({Id(cow)});
  EXPECT_EQ(Count("Cow:Main"), 2) << "a tap after the animation runs it again";
}

TEST_F(EntityBaseTest, OverlapAllowedRunsASecondAnimationAtOnce) {
  auto cow = Character("Cow", false);
  cow->AllowOverlap();
  Tap({Id(cow)});
  RunFrames(2);
  // Without AllowOverlap() this tap would be refused, as in the test above, because the first run
  // is still active.
  Tap({Id(cow)});
  EXPECT_EQ(Count("Cow:Main"), 2);
}

// Who of a plain character, a high-priority one and a bubble's owner reacts to one gesture.
TEST_F(EntityBaseTest, BubblesThenHighPriorityObjectsTakeATapBeforeEverythingElse) {
  auto plain = Character("Plain", false);
  auto high = Character("High", false, "highPriorityTouch");
  auto shapes = Character("Shapes", false, "highPriorityTouchShapes");
  auto talker = Character("Talker");
  Tap({Id(talker)});
  RunMs(700);  // the talker's bubble is open now
  ASSERT_EQ(TalkBubbleController::ActiveInstance.Lock(), BubbleOf(talker));
  const auto bubble = Id(BubbleOf(talker));
  lines.clear();
  const struct {
    const char* label;
    // The ids under the gesture where it began and where it ended. The two cases in which the
    // lists differ show that the end decides who reacts.
    std::vector<std::int32_t> start, end;
    engine::TouchPhase phase;
    bool swipe;
    // Compared as an ordered list, so "High" has to start before "Shapes" when both react.
    std::vector<std::string> reacting;
  } cases[] = {
      {"plain alone", {Id(plain)}, {Id(plain)}, engine::TouchPhase::Ended, false, {"Plain"}},
      {"plain and high", {Id(plain), Id(high)}, {Id(plain), Id(high)}, engine::TouchPhase::Ended, false, {"High"}},
      {"shapes count as high",
       {Id(plain), Id(shapes)},
       {Id(plain), Id(shapes)},
       engine::TouchPhase::Ended,
       false,
       {"Shapes"}},
      {"both high",
       {Id(high), Id(shapes)},
       {Id(high), Id(shapes)},
       engine::TouchPhase::Ended,
       false,
       {"High", "Shapes"}},
      {"open bubble over its character and a high one",
       {Id(talker), bubble, Id(high)},
       {Id(talker), bubble, Id(high)},
       engine::TouchPhase::Ended,
       false,
       {}},
      {"began on plain, ended elsewhere", {Id(plain)}, {Id(high)}, engine::TouchPhase::Ended, false, {"High"}},
      {"began elsewhere, ended on plain", {}, {Id(plain)}, engine::TouchPhase::Ended, false, {"Plain"}},
      {"swipe over plain", {Id(plain)}, {Id(plain)}, engine::TouchPhase::Ended, true, {}},
      {"touch begins on plain", {Id(plain)}, {Id(plain)}, engine::TouchPhase::Began, false, {}},
      {"cancelled on plain", {Id(plain)}, {Id(plain)}, engine::TouchPhase::Canceled, false, {}},
  };
  for (const auto& c : cases) {
    lines.clear();
    Touch(c.start, c.end, c.phase, c.swipe);
    std::vector<std::string> reacting;
    // Keeps the lines that end in the five characters ":Main" and cuts that off: "High:Main" gives
    // "High". The size check keeps the subtraction from wrapping on shorter lines, and bubble or
    // sound lines drop out.
    for (const auto& l : lines)
      if (l.what.size() > 5 && l.what.substr(l.what.size() - 5) == ":Main")
        reacting.push_back(l.what.substr(0, l.what.size() - 5));
    EXPECT_EQ(reacting, c.reacting) << c.label;
    // A character still animating would refuse the next case's tap and look as if it had not
    // reacted.
    RunMs(1500);  // every animation over
  }
}

TEST_F(EntityBaseTest, DerivedAnimationIsTheOneRun) {
  class Waving : public TestCharacter {
   public:
    int waves = 0;
    engine::Task<> MainAnimationAsync(engine::Vector3) override {
      ++waves;
      return engine::CompletedTask();
    }
  };
  auto o = engine::GameObject::Create("Waving");
  auto waving = o->AddComponent<Waving>();
  Tap({Id(o)});
  // No frame has run since the tap, so the animation must start inside the tap itself.
  EXPECT_EQ(waving->waves, 1);
  EXPECT_EQ(Count("Waving:Main"), 0);
}

TEST_F(EntityBaseTest, FailingAnimationIsLoggedAndTheNextTapRunsAgain) {
  auto o = engine::GameObject::Create("NoAnimator");
  auto character = o->AddComponent<TestCharacter>();
  for (int tap = 1; tap <= 2; ++tap) {
    // Cleared on each round, so the second tap has to produce its own error and cannot pass on the
    // first one's message.
    logged.clear();
    Tap({Id(o)});
    RunFrames(1);
    EXPECT_FALSE(character->Running()) << "tap " << tap;
    EXPECT_TRUE(Logged("no Animator")) << "tap " << tap;
    EXPECT_TRUE(Logged("'NoAnimator'")) << "tap " << tap;
  }
}

TEST_F(EntityBaseTest, CharacterDestroyedDuringItsAnimationEndsQuietly) {
  auto cow = Character("Cow");
  Tap({Id(cow)});
  RunFrames(3);
  engine::Destroy(cow->gameObject());
  // Drops the test's own pointer, so that it does not keep the destroyed character alive.
  cow.reset();
  RunMs(3000);
  // The streamed front() is evaluated only when the check fails, so an empty log is not read.
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_EQ(TalkBubbleController::ActiveInstance.Lock(), nullptr);
}

}  // namespace
