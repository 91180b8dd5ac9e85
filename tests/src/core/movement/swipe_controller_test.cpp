/*
 * Checks dragging an object with SwipeController: which finger grabs it, how the body follows,
 * what heading results, and what lets go. Real input passes through the touch events to the
 * controller, which moves the kinematic body and raises its own start, stop and fast events; the
 * fixture records these. Since a lifted dragging finger is held back for 250 ms, tests run enough
 * frames after a lift before they look at the release.
 */
#include "src/core/movement/swipe_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.hpp"
#include "src/core/input/touch_info.hpp"
#include "support/touch_screen_fixture.hpp"

namespace {

using engine::InputEvent;

// A kinematic body at the origin with a drag controller; its events are written to `events`.
class SwipeControllerTest : public testing_support::TouchScreenTest {
 protected:
  void SetUp() override {
    TouchScreenTest::SetUp();
    swipe = Make<SwipeController>("Brush");
    swipe->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    swipe->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The delay is read inside the handler, so it must already be set on the record when the start
    // event is raised.
    swipe->OnStartSwipe.AddListener([this](TouchInfo& t) {
      events.push_back("start " + std::to_string(t.FingerId()));
      breakDelays.push_back(t.AllowSwipeBreaksLessThanMs());
    });
    swipe->OnStopSwipe.AddListener([this](TouchInfo& t) { events.push_back("stop " + std::to_string(t.FingerId())); });
    swipe->OnFastSwipe.AddListener([this](float v) { fast.push_back(v); });
    // Lets the collider enter the world before the first touch looks for it.
    RunFrames(1);
  }
  engine::Vector3 Where() const { return swipe->transform()->Position(); }
  // Down at `from`, moved in `steps` equal steps to `to`, not lifted.
  void DragTo(engine::Vector3 from, engine::Vector3 to, int steps, int finger = 3) {
    Finger(InputEvent::Kind::FingerDown, Pixels(from), finger);
    // The last step has a fraction of exactly 1, so the finger ends on the target point without
    // rounding error.
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      Finger(InputEvent::Kind::FingerMove, Pixels(from + (to - from) * f), finger);
    }
  }

  std::shared_ptr<SwipeController> swipe;
  std::vector<std::string> events;
  std::vector<float> breakDelays;
  std::vector<float> fast;
};

TEST_F(SwipeControllerTest, ATouchOnTheObjectStartsAndStopsWithoutMovingIt) {
  Tap({0.2f, 0.2f, 0});
  RunFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0", "stop 0"}));
  EXPECT_EQ(breakDelays, std::vector<float>{250}) << "the grabbing gesture bridges short lifts";
  EXPECT_EQ(Where(), (engine::Vector3{0, 0, 0}));
}

TEST_F(SwipeControllerTest, ATouchBeganBesideTheObjectNeverTakesIt) {
  // The path from x = -3 to 2 runs right across the object: only the place of the down decides
  // about the grab.
  DragTo({-3, 0, 0}, {2, 0, 0}, 10);
  Finger(InputEvent::Kind::FingerUp, Pixels({2, 0, 0}));
  RunFrames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Where(), (engine::Vector3{0, 0, 0}));
}

TEST_F(SwipeControllerTest, TheBodyFollowsTheGrabbingFingerWithItsOffset) {
  swipe->Offset = {0, 1, 0};
  DragTo({0, 0, 0}, {3, -2, 0}, 10);
  RunFrames(3);
  EXPECT_TRUE(swipe->IsSwiping());
  EXPECT_NEAR(Where().x, 3, 1e-3);
  // The finger ends at y = -2 and the offset adds 1, so the body rests at -1.
  EXPECT_NEAR(Where().y, -1, 1e-3);
  Finger(InputEvent::Kind::FingerUp, Pixels({3, -2, 0}));
  RunFrames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0"})) << "a lift of a dragging finger is held back 250 ms";
  // Twenty frames since the lift are 333 ms, past the hold.
  RunFrames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0", "stop 0"}));
  EXPECT_FALSE(swipe->IsSwiping());
  EXPECT_FALSE(swipe->IsGrabbed());
  EXPECT_TRUE(fast.empty());
}

TEST_F(SwipeControllerTest, TheHeadingFollowsTheFingersDirectionAndTheObjectTurnsToIt) {
  struct Case {
    engine::Vector3 to;
    float angle;
  };
  // Headings are measured from straight up, with left positive. The four moves of 3 units cancel
  // out, so the object ends at the origin and never leaves the screen.
  for (const auto& c : {Case{{0, 3, 0}, 0}, Case{{3, 0, 0}, -90}, Case{{-3, 0, 0}, 90}, Case{{0, -3, 0}, 180}}) {
    DragTo(Where(), Where() + c.to, 10);
    EXPECT_NEAR(std::abs(swipe->Angle()), std::abs(c.angle), 1e-3) << c.to.x << "," << c.to.y;
    // Straight down may come out as 180 or -180, so only the size is checked there.
    if (c.angle != 180) {
      EXPECT_NEAR(swipe->Angle(), c.angle, 1e-3);
    }
    Finger(InputEvent::Kind::FingerUp, Pixels(Where()));
    // Waits out the hold, so that the next down is a new grab and not the same gesture continued.
    RunFrames(20);
  }
  const float last = swipe->Angle();
  swipe->RotateToMovementDirection = true;
  // Turning takes time, hence two seconds. No finger is down, so the rotation must work from the
  // stored heading alone.
  RunFrames(120);
  EXPECT_NEAR(swipe->transform()->EulerAngles().z, 180, 0.5) << "turned to the last heading while idle";
  EXPECT_EQ(swipe->Angle(), last);
}

TEST_F(SwipeControllerTest, AStillFingerKeepsTheHeadingAndAFarFingerRaisesTheFastEvent) {
  DragTo({0, 0, 0}, {2, 0, 0}, 10);
  ASSERT_NEAR(swipe->Angle(), -90, 1e-3);
  // The handler is called directly with records of id 0, the grabbing finger's id. Equal previous
  // and end points give no direction to compute, so the heading has to stay as it was.
  TouchInfo still(0);
  still.Phase = engine::TouchPhase::Moved;
  still.EndPosition = still.PrevPosition = {Pixels({2, 0, 0}).x, Pixels({2, 0, 0}).y, 0};
  swipe->TouchInspector_OnSwipeMoving(still);
  EXPECT_NEAR(swipe->Angle(), -90, 1e-3);
  EXPECT_TRUE(fast.empty());

  TouchInfo far(0);
  far.Phase = engine::TouchPhase::Moved;
  far.PrevPosition = still.EndPosition;
  // A jump from x = 2 to 25 in one step, beyond what a finger on this screen could do.
  far.EndPosition = {Pixels({25, 0, 0}).x, Pixels({25, 0, 0}).y, 0};
  swipe->TouchInspector_OnSwipeMoving(far);
  ASSERT_EQ(fast.size(), 1u);
  EXPECT_GT(fast[0], 20.2f);
  // The event passes on the same value that the controller stores.
  EXPECT_EQ(swipe->Velocity, fast[0]);
}

TEST_F(SwipeControllerTest, OnlyTheGrabbingFingersEndOrCancellationLetsGo) {
  DragTo({0, 0, 0}, {1, 0, 0}, 6, 3);
  // A second finger comes down beside it, moves and lifts: the drag stays with the first.
  DragTo({-4, 3, 0}, {-1, 3, 0}, 6, 4);
  Finger(InputEvent::Kind::FingerUp, Pixels({-1, 3, 0}), 4);
  RunFrames(2);
  EXPECT_TRUE(swipe->IsGrabbed());
  EXPECT_NEAR(Where().x, 1, 1e-3);
  EXPECT_NEAR(Where().y, 0, 1e-3);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0"}));

  // The system takes the second finger away, then the first: only the first one's counts.
  Finger(InputEvent::Kind::FingerDown, Pixels({-4, -3, 0}), 4);
  Finger(InputEvent::Kind::FingerCancel, Pixels({-4, -3, 0}), 4);
  EXPECT_TRUE(swipe->IsGrabbed());
  // A cancellation is not held back like a lift: the object is free within this very frame.
  Finger(InputEvent::Kind::FingerCancel, Pixels({1, 0, 0}), 3);
  EXPECT_FALSE(swipe->IsGrabbed());
  EXPECT_FALSE(swipe->IsSwiping());
  EXPECT_EQ(events, (std::vector<std::string>{"start 0", "stop 0"}));

  // The first finger, taken away, goes on moving: the object no longer follows it.
  Finger(InputEvent::Kind::FingerMove, Pixels({3, 2, 0}), 3);
  RunFrames(2);
  EXPECT_NEAR(Where().x, 1, 1e-3);
}

TEST_F(SwipeControllerTest, DisablingItLetsGoOfTheObject) {
  DragTo({0, 0, 0}, {1, 0, 0}, 6);
  // Disabled in the middle of a drag. The lift and the next drag happen while it is off, so it
  // never sees that finger end and must drop the grab by itself.
  swipe->SetEnabled(false);
  Finger(InputEvent::Kind::FingerUp, Pixels({1, 0, 0}));
  DragTo({-3, -3, 0}, {-4, -3, 0}, 6);
  swipe->SetEnabled(true);
  RunFrames(3);
  EXPECT_FALSE(swipe->IsGrabbed());
  EXPECT_NEAR(Where().x, 1, 1e-3) << "no jump back to an old finger point";
}

TEST_F(SwipeControllerTest, WithoutABodyItWarnsOnceAndMovesNothing) {
  auto bare = Make<SwipeController>("Bare", {4, 0, 0});
  bare->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  RunFrames(1);
  // Starts on the bare object, away from the brush at the origin. Its ten moves must lead to one
  // warning, not one for each move.
  DragTo({4, 0, 0}, {2, 0, 0}, 10);
  RunFrames(5);
  EXPECT_EQ(bare->transform()->Position(), (engine::Vector3{4, 0, 0}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'Bare'"), std::string::npos);
}

}  // namespace
