/*
 * Swaps sun and moon by swipes and checks which gestures count, when the flags flip and what each
 * body accepts meanwhile. A swipe starts the swap at once, but IsUp changes on both bodies only
 * about three seconds later. Most tests therefore call MakeSky, swipe, let simulated time pass and
 * then look at the flags and recorded lines. Waits are placed just before and just after a
 * deadline to pin it down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sky_fixture.hpp"

namespace {

using sky_fixture::SkyTest;

// One frame at 60 a second; two of them are added to the three-second wait so that the flip has
// surely been processed.
constexpr double kFrameMs = 1000.0 / 60.0;

class SkySwapTest : public SkyTest {};

// Which downward swipes set the sun, and which are ignored.
TEST_F(SkySwapTest, ADownwardSwipeFromTheSunOrALongNarrowOneAnywhereSwapsTheBodies) {
  const float w = ScreenW(), h = ScreenH();
  // Lengths are taken from the screen size so the cases hold on any display. A swipe from
  // elsewhere passes at h - 20 px long and 50 px wide, but fails when it drifts a quarter of the
  // width or covers only about half the height.
  const struct {
    const char* label;
    bool onEachSwipe;
    bool beganOnSun;
    engine::Vector3 from, to;
    bool swaps;
  } cases[] = {
      {"short swipe down from the sun", false, true, {300, 600, 0}, {300, 500, 0}, true},
      {"swipe up from the sun", false, true, {300, 500, 0}, {300, 600, 0}, false},
      {"long narrow swipe elsewhere, not allowed", false, false, {600, h - 10, 0}, {650, 10, 0}, false},
      {"long narrow swipe elsewhere, allowed", true, false, {600, h - 10, 0}, {650, 10, 0}, true},
      {"long but wide swipe elsewhere", true, false, {100, h - 10, 0}, {100 + 0.25f * w, 10, 0}, false},
      {"narrow but short swipe elsewhere", true, false, {600, h - 10, 0}, {600, 0.5f * h, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    MakeSky();
    sun->OnEachSwipeChangeSun = c.onEachSwipe;
    // Drops what the bodies recorded while starting, so the counts below belong to the swipe.
    lines.clear();
    Swipe(c.beganOnSun ? std::vector{Id(sun)} : std::vector<std::int32_t>{}, c.from, c.to);
    // No frame has run since the swipe, so the swap must be marked as running inside the handler
    // itself.
    EXPECT_EQ(sun->IsSwapping(), c.swaps);
    RunMs(3000 + 2 * kFrameMs);
    EXPECT_EQ(sun->IsUp, !c.swaps);
    EXPECT_EQ(moon->IsUp, c.swaps);
    EXPECT_EQ(Count("sun:Down"), c.swaps ? 1 : 0);
    EXPECT_EQ(Count("moon:Up"), c.swaps ? 1 : 0);
    // The next case needs a sun that is up, and this pair would also answer its swipe.
    engine::Destroy(sun->gameObject());
    engine::Destroy(moon->gameObject());
    RunFrames(1);
  }
}

TEST_F(SkySwapTest, TheFlagsFlipAfterThreeSecondsAndTheMoonSwapsBack) {
  MakeSky();
  Swipe({Id(sun)}, {300, 600, 0}, {300, 400, 0});
  RunMs(2900);
  EXPECT_TRUE(sun->IsUp) << "the flags wait for the end of the swap";
  EXPECT_FALSE(moon->IsUp);
  // This brings the total to 3100 ms, so the flip is held to within 100 ms of the three seconds.
  RunMs(200);
  EXPECT_FALSE(sun->IsUp);
  EXPECT_TRUE(moon->IsUp);
  EXPECT_FALSE(sun->IsSwapping());
  EXPECT_FALSE(moon->IsSwapping());

  Swipe({Id(sun)}, {300, 600, 0}, {300, 400, 0});
  EXPECT_FALSE(sun->IsSwapping()) << "the set sun ignores a swipe";
  Swipe({Id(moon)}, {900, 600, 0}, {900, 400, 0});
  EXPECT_EQ(Count("moon:Down"), 1);
  EXPECT_EQ(Count("sun:Up"), 1);
  RunMs(3100);
  EXPECT_TRUE(sun->IsUp);
  EXPECT_FALSE(moon->IsUp);
}

TEST_F(SkySwapTest, DuringASwapBothBodiesIgnoreTapsAndFurtherSwipes) {
  MakeSky();
  Swipe({Id(sun)}, {300, 600, 0}, {300, 400, 0});
  RunMs(1000);
  // Clears the lines of the swap's own start. The test ends at 1500 ms, halfway through the swap,
  // so any line found then comes from a gesture that should have been ignored.
  lines.clear();
  Tap({Id(sun)});
  Tap({Id(moon)});
  Swipe({Id(sun)}, {300, 600, 0}, {300, 400, 0});
  Swipe({Id(moon)}, {900, 600, 0}, {900, 400, 0});
  RunMs(500);
  EXPECT_TRUE(What().empty()) << ::testing::PrintToString(What());
}

TEST_F(SkySwapTest, TheSunTapsOnlyWhileUp) {
  MakeSky();
  Tap({Id(sun)});
  EXPECT_EQ(Count("sun:Main"), 1);
  EXPECT_EQ(Count("sound:audio/sparkle"), 1);
  // Lets the tap animation finish and return to Empty before the swipe, so the two don't overlap.
  RunMs(3000);
  EXPECT_EQ(Count("sun:Empty"), 1);
  Swipe({Id(sun)}, {300, 600, 0}, {300, 400, 0});
  RunMs(3100);
  lines.clear();
  Tap({Id(sun)});
  RunMs(100);
  EXPECT_TRUE(What().empty()) << ::testing::PrintToString(What());
}

TEST_F(SkySwapTest, TheMoonRocksForFourAndAHalfSecondsThenFreezesUntilTheNextSwap) {
  MakeSky();
  Tap({Id(moon)});
  EXPECT_EQ(Count("moon:Main"), 0) << "the set moon takes no tap";
  // The moon starts out set and can only be tapped once this swap has brought it up.
  Swipe({Id(sun)}, {300, 600, 0}, {300, 400, 0});
  RunMs(3100);
  auto animator = moon->GetComponent<engine::Animator>();
  const double tap = NowMs();
  Tap({Id(moon)});
  EXPECT_EQ(Count("moon:Main"), 1);
  EXPECT_EQ(Count("sound:audio/owl"), 1);
  // The checks at 4400 and 4600 ms enclose the freeze at four and a half seconds.
  RunMs(4400);
  EXPECT_EQ(animator->Speed(), 1);
  RunMs(200);
  EXPECT_EQ(animator->Speed(), 0) << "frozen " << NowMs() - tap << " ms after the tap";
  Swipe({Id(moon)}, {900, 600, 0}, {900, 400, 0});
  // No frame has run since the swipe, so the speed must be restored as the swap starts, or its
  // animation would stand still.
  EXPECT_EQ(animator->Speed(), 1) << "the swap wakes it";
}

TEST_F(SkySwapTest, TheHaloTurnsByItsSpeedEveryFrame) {
  MakeSky();
  sun->RotateSpeed = 0.5f;
  const auto halo = sun->transform()->Find("sunBackground");
  const float before = halo->LocalEulerAngles().z;
  RunFrames(10);
  // Ten frames at 0.5 make 5 degrees, counted by frame and not by time. Adding 360 covers a wrap
  // past zero: from 358 to 3 the difference is -355, which becomes 5.
  EXPECT_NEAR(std::fmod(halo->LocalEulerAngles().z - before + 360.0f, 360.0f), 5.0f, 0.01f);
}

TEST_F(SkySwapTest, ABodyDestroyedInItsSwapEndsQuietlyAndTheOtherFinishes) {
  MakeSky();
  Swipe({Id(sun)}, {300, 600, 0}, {300, 400, 0});
  RunMs(1000);
  engine::Destroy(moon->gameObject());
  // The swap is 3500 ms old by now, past its end, so the sun must have finished it without its
  // partner.
  RunMs(2500);
  EXPECT_FALSE(sun->IsUp);
  EXPECT_FALSE(sun->IsSwapping());
  EXPECT_TRUE(logged.empty()) << logged.front();
  // The rise is started directly, with the moon already gone, and the sun is destroyed before a
  // frame runs. The task must still complete, or whoever awaits it would wait forever.
  auto rise = sun->Up();
  engine::Destroy(sun->gameObject());
  RunMs(3500);
  EXPECT_TRUE(rise.IsCompleted());
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
