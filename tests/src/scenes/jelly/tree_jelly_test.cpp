/*
 * Tests how a touched tree drops its leaves, plays its sounds and wakes an owl in its crown. Hold
 * and Lift send touch events with a chosen list of hit objects, and the tests then run time
 * forward and look at the leaf particles and the recorded trace lines. Leaves start on a touch of
 * the tree alone and stop two seconds after the lift, while an owl's peek runs on its own clock of
 * at least three seconds.
 */
#include <gtest/gtest.h>

#include "jelly_fixture.hpp"

namespace {

// Length of one frame in milliseconds at 60 frames a second, used as slack because changes show
// only on whole frames.
constexpr double kFrameMs = 1000.0 / 60.0;

class TreeJellyTest : public jelly_fixture::JellyTest {
 protected:
  void Hold(const std::vector<std::int32_t>& hits) { Touch(hits, hits, engine::TouchPhase::Began); }
  void Lift(const std::vector<std::int32_t>& hits) { Touch(hits, hits, engine::TouchPhase::Ended); }
  static std::shared_ptr<engine::GameObject> Owl(const std::shared_ptr<TreeJellyController>& tree) {
    return tree->transform()->Find("Owl")->gameObject();
  }
};

TEST_F(TreeJellyTest, LeavesFallWhileHeldAndRunOutTwoSecondsAfterTheLift) {
  auto tree = MakeTree(false);
  Hold({Id(tree)});
  EXPECT_TRUE(LeafsOf(tree)->IsPlaying());
  EXPECT_EQ(Count("sound:audio/bell"), 1) << "without an animal the tree sounds itself";
  RunMs(1000);
  Lift({Id(tree)});
  RunMs(1900);
  EXPECT_TRUE(LeafsOf(tree)->IsPlaying());
  // Completes the 2000 ms since the lift and adds two frames of slack.
  RunMs(100 + 2 * kFrameMs);
  EXPECT_FALSE(LeafsOf(tree)->IsPlaying());
}

TEST_F(TreeJellyTest, ATouchDuringTheCountdownKeepsTheLeavesAndItsLiftRestartsAFullCountdown) {
  auto tree = MakeTree(false);
  Hold({Id(tree)});
  Lift({Id(tree)});
  RunMs(1500);
  Hold({Id(tree)});
  // The first countdown would have ended 2000 ms after its lift; this runs to 2500 ms with the
  // finger down again, so leaves still playing show that it no longer counts.
  RunMs(1000);
  EXPECT_TRUE(LeafsOf(tree)->IsPlaying()) << "the first countdown gave up";
  Lift({Id(tree)});
  RunMs(1900);
  EXPECT_TRUE(LeafsOf(tree)->IsPlaying());
  RunMs(100 + 2 * kFrameMs);
  EXPECT_FALSE(LeafsOf(tree)->IsPlaying());
}

TEST_F(TreeJellyTest, AnotherObjectUnderTheFingerKeepsTheLeavesButItsLiftStillCountsDown) {
  auto tree = MakeTree(false);
  auto fruit = engine::GameObject::Create("Fruit");
  // The fruit is hit together with the tree, so this touch starts neither the leaves nor the bell.
  Hold({Id(tree), Id(fruit)});
  EXPECT_FALSE(LeafsOf(tree)->IsPlaying());
  EXPECT_EQ(Count("sound:audio/bell"), 0);
  Hold({Id(tree)});
  // The lift reports the fruit too, yet it must still start the countdown for leaves that an
  // earlier touch of the tree alone set off.
  Lift({Id(tree), Id(fruit)});
  RunMs(2000 + 2 * kFrameMs);
  EXPECT_FALSE(LeafsOf(tree)->IsPlaying());
}

TEST_F(TreeJellyTest, TheOwlPeeksOutForAtLeastThreeSecondsAndIgnoresTheTreeMeanwhile) {
  auto tree = MakeTree(true);
  const double first = NowMs();
  Hold({Id(tree)});
  EXPECT_EQ(Count("Tree/Owl:Main"), 1);
  EXPECT_EQ(Count("sound:audio/owl"), 1);
  EXPECT_EQ(Count("sound:audio/bell"), 0) << "the tree holds an animal";
  Lift({Id(tree)});
  RunMs(1000);
  Hold({Id(tree)});
  EXPECT_EQ(Count("Tree/Owl:Main"), 1);
  EXPECT_TRUE(LeafsOf(tree)->IsPlaying()) << "the leaves still start";
  Lift({Id(tree)});
  // Brings the time since the first touch to 3500 ms, past the three-second peek. The second touch
  // at 1000 ms must not have started another one.
  RunMs(2500);
  EXPECT_GE(FirstAt("Tree/Owl:Empty") - first, 3000 - kFrameMs);
  EXPECT_FALSE(Owl(tree)->GetComponent<AnimalInTreeController>()->IsPlaying());
  Hold({Id(tree)});
  EXPECT_EQ(Count("Tree/Owl:Main"), 2);
}

TEST_F(TreeJellyTest, TheSwipeSoundPlaysOnlyWithSwipeOnMoveOffAndOneAtATime) {
  for (const bool swipeOnMove : {true, false}) {
    SCOPED_TRACE(swipeOnMove ? "SwipeOnMove on" : "SwipeOnMove off");
    lines.clear();
    auto tree = MakeTree(false);
    tree->SwipeOnMove = swipeOnMove;
    TouchInfo swipe(0);
    swipe.IsSwipe = true;
    swipe.Phase = engine::TouchPhase::Ended;
    swipe.StartInstancesIds = {Id(tree)};
    TouchInspector::OnSwipe.Invoke(swipe);
    // The second swipe comes at once, while the first sound still plays, so with SwipeOnMove off
    // the count stays at 1 instead of 2.
    TouchInspector::OnSwipe.Invoke(swipe);
    EXPECT_EQ(Count("sound:audio/wind"), swipeOnMove ? 0 : 1);
    engine::Destroy(tree->gameObject());
    RunFrames(1);
  }
}

// The countdown and the owl's peek end without touching a tree that has gone.
TEST_F(TreeJellyTest, WaitsOutlivingTheTreeEndQuietly) {
  auto tree = MakeTree(true);
  Hold({Id(tree)});
  Lift({Id(tree)});
  RunMs(500);
  engine::Destroy(tree->gameObject());
  // Long enough for both the two-second countdown and the three-second peek to have come due after
  // the tree is gone.
  RunMs(4000);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// A finger the system takes away lets the leaves run out as a lifted one does.
TEST_F(TreeJellyTest, ACancelledTouchCountsDownLikeALift) {
  auto tree = MakeTree(false);
  Hold({Id(tree)});
  Touch({Id(tree)}, {Id(tree)}, engine::TouchPhase::Canceled);
  RunMs(2000 + 2 * kFrameMs);
  EXPECT_FALSE(LeafsOf(tree)->IsPlaying());
}

}  // namespace
