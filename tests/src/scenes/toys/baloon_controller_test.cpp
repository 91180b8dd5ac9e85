/*
 * Steps balloons through simulated frames and taps, then checks their colour, sounds, confetti,
 * motion and removal. Most tests take a balloon from the fixture, which has already run one frame
 * so that its start is over, then move time on and read the components or the recorded sound
 * lines. Timed checks stop a few frames short of the expected moment, look, and step just past it,
 * because changes land on frame boundaries.
 */
#include <gtest/gtest.h>

#include <set>

#include "src/scenes/toys/balloon_palette.hpp"
#include "toys_fixture.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

class BaloonControllerTest : public toys_fixture::ToysTest {
 protected:
  static engine::Vector2 VelocityOf(const std::shared_ptr<BaloonController>& b) {
    return b->GetComponent<engine::Rigidbody2D>()->Velocity();
  }
  static std::string ColorOf(const std::shared_ptr<BaloonController>& b) {
    return b->GetComponent<engine::SpriteRenderer>()->GetColor().ToHtml();
  }
};

TEST_F(BaloonControllerTest, TheColourIndexPicksAPaletteRowAndEveryOtherIndexIsRed) {
  // Rows 0 to 2 have colours of their own, while 3, 4, -1 and 9 share one red, so neither a
  // negative nor a too large index may fail.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "#FAE60D"}, {1, "#DE0DFA"}, {2, "#0DFA17"}, {3, "#FA120D"}, {4, "#FA120D"}, {-1, "#FA120D"}, {9, "#FA120D"}};
  for (const auto& [index, color] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(ColorOf(MakeFloatingBalloon(index)), color);
  }
}

TEST_F(BaloonControllerTest, ARandomColourIsDrawnIntoTheIndexAndPaintedFromIt) {
  std::set<int> drawn;
  // If the five values are equally likely, sixty draws miss one of them less than once in 100,000
  // runs.
  for (int i = 0; i < 60; ++i) {
    // The draw can't yield -7, so the range checks below fail if the index is not overwritten.
    const auto balloon = MakeFloatingBalloon(-7, true);
    ASSERT_GE(balloon->ColorIndex, 0);
    ASSERT_LT(balloon->ColorIndex, 5);
    drawn.insert(balloon->ColorIndex);
    EXPECT_EQ(ColorOf(balloon), BalloonPalette::ColorOf(balloon->ColorIndex).ToHtml());
  }
  EXPECT_EQ(drawn.size(), 5u) << "the fifth index, red again, is drawn too";
}

TEST_F(BaloonControllerTest, ItShowsUpSoftlyWithPausedConfettiAndRisesAfterAQuarterSecond) {
  const auto balloon = MakeFloatingBalloon();
  balloon->Strength = 0.7f;
  EXPECT_EQ(Count("sound:audio/appear"), 1);
  EXPECT_FLOAT_EQ(VolumeOf("audio/appear"), 0.2);
  EXPECT_TRUE(ConfettiOf(balloon->gameObject())->IsPaused());
  // Ends about 217 ms in, with the balloon still at rest; the three frames further on reach about
  // 267 ms, just past the quarter second.
  RunMs(250 - 2 * kFrameMs);
  EXPECT_EQ(VelocityOf(balloon), engine::Vector2(0, 0));
  RunMs(3 * kFrameMs);
  EXPECT_EQ(VelocityOf(balloon), engine::Vector2(0, 0.7f));
}

TEST_F(BaloonControllerTest, ATapBurstsItOnceIntoConfettiAndItGoesNoSoonerThanFourSecondsLater) {
  const auto balloon = MakeFloatingBalloon();
  const auto object = balloon->gameObject();
  // Past the 250 ms rise, so the balloon is already flying when it is tapped.
  RunMs(300);
  const double burst = NowMs();
  Tap({Id(object)});
  Tap({Id(object)});
  EXPECT_TRUE(balloon->IsHidden());
  EXPECT_EQ(Count("sound:audio/pop"), 1) << "the second tap finds it burst";
  EXPECT_EQ(balloon->GetComponent<engine::SpriteRenderer>()->GetColor(), engine::Color::Clear());
  EXPECT_TRUE(ConfettiOf(object)->IsPlaying());
  EXPECT_FALSE(balloon->GetComponent<engine::BoxCollider2D>()->Enabled());
  EXPECT_EQ(balloon->GetComponent<engine::Animator>()->Speed(), 0);
  // The burst balloon is expected to stay for the longer of 4000 ms and the pop clip.
  const double lasts = std::max(4000.0, LengthMs("audio/pop"));
  // Taking off the time passed since the burst makes the wait end two frames before the expected
  // removal, however long the taps took.
  RunMs(lasts - (NowMs() - burst) - 2 * kFrameMs);
  EXPECT_FALSE(object->IsDestroyed());
  RunMs(4 * kFrameMs);
  EXPECT_TRUE(object->IsDestroyed());
}

TEST_F(BaloonControllerTest, OnlyAPlainTapOnItselfBurstsIt) {
  const auto balloon = MakeFloatingBalloon();
  const auto other = engine::GameObject::Create("Other");
  Tap({Id(other)});
  // A swipe over the balloon, then a finger just coming down; neither counts as a tap.
  Touch({Id(balloon)}, {Id(balloon)}, engine::TouchPhase::Ended, true);
  Touch({Id(balloon)}, {Id(balloon)}, engine::TouchPhase::Began);
  EXPECT_FALSE(balloon->IsHidden());
  EXPECT_EQ(Count("sound:audio/pop"), 0);
}

TEST_F(BaloonControllerTest, ABalloonBurstBeforeItRisesNeverFlies) {
  const auto balloon = MakeFloatingBalloon();
  // Tapped right after the start frame, while the rise is still pending; the 500 ms that follow
  // are twice its delay.
  Tap({Id(balloon)});
  RunMs(500);
  EXPECT_EQ(VelocityOf(balloon), engine::Vector2(0, 0));
}

TEST_F(BaloonControllerTest, ChangeVelocitySetsTheBodysVelocityFromXAndY) {
  const auto balloon = MakeFloatingBalloon();
  // Waits out the rise, so the velocity read below comes from ChangeVelocity. The z of 9 has no
  // place in a 2D velocity and is dropped.
  RunMs(300);
  balloon->ChangeVelocity({1.5f, -2, 9});
  EXPECT_EQ(VelocityOf(balloon), engine::Vector2(1.5f, -2));
}

TEST_F(BaloonControllerTest, WithoutItsConfettiTheStartFailsClearlyAndTheBalloonStaysQuiet) {
  // Put together by hand because MakeFloatingBalloon gives its balloon the confetti child.
  auto balloon = BalloonBody("Bare", false)->AddComponent<BaloonController>();
  balloon->OnShowSound = engine::AudioClip::LoadAsset("audio/appear");
  RunFrames(1);
  EXPECT_TRUE(Logged("FX_ConfettiParticle/Confetti"));
  EXPECT_EQ(Count("sound:audio/appear"), 0);
  RunMs(500);
  EXPECT_EQ(VelocityOf(balloon), engine::Vector2(0, 0));
}

}  // namespace
