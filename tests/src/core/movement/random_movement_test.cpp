/*
 * Checks how a RandomMovement object wanders: where it turns back, when a new speed takes effect,
 * and how it rotates. The tests fix directions and speeds, run a number of frames and read the
 * velocity or the transform. Timing matters throughout, because velocity changes only at a pick
 * every half second, and sixty frames make one second.
 */
#include "src/core/movement/random_movement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/random.hpp"
#include "support/touch_screen_fixture.hpp"

namespace {

// The screen shows x in [-8.9, 8.9] and y in [-5, 5].
class RandomMovementTest : public testing_support::TouchScreenTest {
 protected:
  std::shared_ptr<RandomMovement> Wanderer(engine::Vector3 at, DirectionEnum horizontal, DirectionEnum vertical,
                                           float speed = 1) {
    auto w = Make<RandomMovement>("Wanderer", at);
    w->DirectionHorizontal = horizontal;
    w->DirectionVertical = vertical;
    // Equal minimum and maximum take the chance out of the speed, so each velocity component is
    // exactly plus or minus this value.
    w->VelocityXMin = w->VelocityXMax = w->VelocityYMin = w->VelocityYMax = speed;
    return w;
  }
};

TEST_F(RandomMovementTest, AtTheScreenEdgesAndItsOwnLimitsItTurnsBack) {
  struct Case {
    const char* where;
    engine::Vector3 at;
    DirectionEnum horizontal, vertical;
    float maxY, minY;
    float expectX, expectY;  // signs of the velocity after the first pick
  };
  const Case cases[] = {
      {"right of the screen", {9.5f, 0, 0}, DirectionEnum::Right, DirectionEnum::Up, 99, -99, -1, 1},
      {"left of the screen", {-9.5f, 0, 0}, DirectionEnum::Left, DirectionEnum::Up, 99, -99, 1, 1},
      {"above the screen", {0, 5.5f, 0}, DirectionEnum::Right, DirectionEnum::Up, 99, -99, 1, -1},
      {"below the screen", {0, -5.5f, 0}, DirectionEnum::Right, DirectionEnum::Down, 99, -99, 1, 1},
      {"above MaxY inside the screen", {0, 2, 0}, DirectionEnum::Left, DirectionEnum::Up, 1, -99, -1, -1},
      {"below MinY inside the screen", {0, -2, 0}, DirectionEnum::Left, DirectionEnum::Down, 99, -1, -1, 1},
  };
  for (const auto& c : cases) {
    auto w = Wanderer(c.at, c.horizontal, c.vertical);
    // The limits have to be in place before the first frame, since the first pick is made there.
    w->MaxY = c.maxY;
    w->MinY = c.minY;
    RunFrames(1);
    EXPECT_EQ(w->Movement().x, c.expectX) << c.where;
    EXPECT_EQ(w->Movement().y, c.expectY) << c.where;
    engine::Destroy(w->gameObject());
  }
}

TEST_F(RandomMovementTest, ATurnShowsAtTheNextSpeedPickAndMovesTheObject) {
  auto w = Wanderer({8.5f, 0, 0}, DirectionEnum::Right, DirectionEnum::Up, 2);
  RunFrames(1);
  ASSERT_EQ(w->Movement().x, 2);
  // At speed 2, twenty frames cover 0.67 units, from just over 8.5 to about 9.2, past the edge at
  // 8.9.
  RunFrames(20);  // crossed the right edge, still going right until the pick
  EXPECT_GT(w->transform()->Position().x, 8.9f);
  RunFrames(15);
  EXPECT_EQ(w->Movement().x, -2) << "within half a second";
  const float x = w->transform()->Position().x;
  // Half a second at speed -2 gives the one unit expected below.
  RunFrames(30);
  EXPECT_NEAR(w->transform()->Position().x, x - 1, 0.05);
}

TEST_F(RandomMovementTest, MoveFasterTriplesOnePickHoweverOftenItIsAsked) {
  auto w = Wanderer({0, 0, 0}, DirectionEnum::Right, DirectionEnum::Up);
  RunFrames(1);
  w->MoveFaster();
  // The second call must not add up: the next pick gives 3, not 9.
  w->MoveFaster();
  RunFrames(31);  // the next pick, half a second after the first
  EXPECT_EQ(w->Movement().x, 3);
  EXPECT_EQ(w->Movement().y, 3);
  RunFrames(31);
  EXPECT_EQ(w->Movement().x, 1) << "back to its own speed at the pick after";
}

TEST_F(RandomMovementTest, ItTurnsToItsHeadingPlusTheConstantRotation) {
  auto w = Wanderer({0, 0, 0}, DirectionEnum::Left, DirectionEnum::Up);
  w->ConstantRotation = 10;
  RunFrames(1);
  EXPECT_NEAR(w->transform()->EulerAngles().z, 145, 1e-3) << "(-1, 1) heads at 135 degrees";
  auto still = Wanderer({0, 0, 0}, DirectionEnum::Left, DirectionEnum::Up);
  still->RotateDuringMove = false;
  RunFrames(1);
  EXPECT_EQ(still->transform()->EulerAngles().z, 0);
}

TEST_F(RandomMovementTest, EveryFourSecondsOneDirectionFlips) {
  engine::Random::InitState(7);
  // At 0.1 units a second the object covers at most 2 units in the whole test and never reaches an
  // edge, so edge turns cannot be mistaken for flips.
  auto w = Wanderer({0, 0, 0}, DirectionEnum::Right, DirectionEnum::Up, 0.1f);
  int flips = 0;
  engine::Vector3 before = {0.1f, 0.1f, 0};
  for (int second = 0; second < 20; ++second) {
    RunFrames(60);
    const auto now = w->Movement();
    // Each changed component counts as one, so a flip of both directions at once would count twice
    // and break the upper bound. Flips fall at 4, 8, 12, 16 and 20 seconds, and the last may come
    // just after the final sample.
    flips += (now.x != before.x) + (now.y != before.y);
    before = now;
  }
  EXPECT_GE(flips, 4);
  EXPECT_LE(flips, 5) << "one direction at each flip, one flip every four seconds";
}

TEST_F(RandomMovementTest, WithNoSpeedItStandsStillAndUnsetDirectionsAreDrawn) {
  auto w = Make<RandomMovement>("Idle", {1, 1, 0});
  // Five seconds, long enough to include a flip of direction, which must not move it either.
  RunFrames(300);
  EXPECT_EQ(w->transform()->Position(), (engine::Vector3{1, 1, 0}));
  ASSERT_TRUE(w->DirectionHorizontal && w->DirectionVertical);
  EXPECT_TRUE(*w->DirectionHorizontal == DirectionEnum::Left || *w->DirectionHorizontal == DirectionEnum::Right);
  EXPECT_TRUE(*w->DirectionVertical == DirectionEnum::Up || *w->DirectionVertical == DirectionEnum::Down);
}

}  // namespace
