#include <gtest/gtest.h>

#include "jelly_fixture.hpp"

namespace {

class JellyStationaryObjectTest : public jelly_fixture::JellyTest {
 protected:
  // One drag report of a touch that came down at `from` over the jelly.
  void Drag(const std::shared_ptr<JellyStationaryObjectController>& jelly, engine::Vector3 from, engine::Vector3 to) {
    drag.StartPosition = from;
    drag.EndPosition = to;
    drag.StartInstancesIds = {Id(jelly)};
    drag.IsSwipe = true;
    drag.Phase = engine::TouchPhase::Moved;
    TouchInspector::OnSwipeMoving.Invoke(drag);
    RunFrames(1);  // a position move takes effect at the next physics step
  }
  void Down(const std::shared_ptr<JellyStationaryObjectController>& jelly, engine::Vector3 at) {
    drag.StartPosition = drag.EndPosition = at;
    drag.StartInstancesIds = {Id(jelly)};
    drag.IsSwipe = false;
    drag.Phase = engine::TouchPhase::Began;
    TouchInspector::OnTouch.Invoke(drag);
  }
  void Up(bool swipe) {
    drag.IsSwipe = swipe;
    drag.Phase = engine::TouchPhase::Ended;
    TouchInspector::OnTouch.Invoke(drag);
  }
  // The spring back to its rest place barely pulls, so the target stands where it is sent and
  // the test sees where the jelly asks it to go.
  static void HoldStill(const std::shared_ptr<JellyStationaryObjectController>& jelly) {
    TargetOf(jelly)->gameObject()->GetComponent<engine::SpringJoint2D>()->SetFrequency(0.01f);
  }
  static engine::Vector2 World(engine::Vector3 screen) {
    const auto w = engine::Camera::Main()->ScreenToWorldPoint(screen);
    return {w.x, w.y};
  }
  static void ExpectNear(engine::Vector2 a, engine::Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.12f) << what;
    EXPECT_NEAR(a.y, b.y, 0.12f) << what;
  }

  TouchInfo drag{0};
};

TEST_F(JellyStationaryObjectTest, TheTargetFollowsWithinReachAndWaitsAtTheLastPointInReachBeyond) {
  auto jelly = MakeJelly({0, 0, 0});
  HoldStill(jelly);
  const engine::Vector3 from{640, 360, 0};
  Down(jelly, from);
  Drag(jelly, from, {700, 360, 0});
  ExpectNear(TargetOf(jelly)->Position(), World({700, 360, 0}), "60 px: in reach");
  Drag(jelly, from, {739, 360, 0});
  ExpectNear(TargetOf(jelly)->Position(), World({739, 360, 0}), "99 px: in reach");
  Drag(jelly, from, {760, 360, 0});
  ExpectNear(TargetOf(jelly)->Position(), World({739, 360, 0}), "120 px: held at the last point in reach");
  Drag(jelly, from, {640, 440, 0});
  ExpectNear(TargetOf(jelly)->Position(), World({640, 440, 0}), "back in reach it follows again");
}

// A drag whose first report is out of reach holds the target where it was when the finger came
// down, not at the world's origin or a point of an earlier drag.
TEST_F(JellyStationaryObjectTest, ADragStartsFromWhereTheTargetIsWhenTheFingerComesDown) {
  auto jelly = MakeJelly({3, 1, 0});
  HoldStill(jelly);
  const auto rest = TargetOf(jelly)->Position();
  Down(jelly, {860, 430, 0});
  Drag(jelly, {860, 430, 0}, {1100, 430, 0});
  ExpectNear(TargetOf(jelly)->Position(), rest, "first drag");
  Drag(jelly, {860, 430, 0}, {900, 430, 0});
  Up(true);
  TargetOf(jelly)->MovePosition(rest);
  RunFrames(1);
  Down(jelly, {860, 430, 0});
  Drag(jelly, {860, 430, 0}, {1100, 430, 0});
  ExpectNear(TargetOf(jelly)->Position(), rest, "second drag");
}

TEST_F(JellyStationaryObjectTest, ATapBouncesAndSoundsASwipeOnlySoundsAndASoundPlayingIsNotDoubled) {
  const struct {
    const char* label;
    float force;
    bool swipe;
    bool bounces;
  } cases[] = {
      {"tap with a force", 300, false, true},
      {"tap without force", 0, false, false},
      {"swipe with a force", 300, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    lines.clear();
    auto jelly = MakeJelly({0, 0, 0});
    jelly->BounceOnClickForce = c.force;
    Down(jelly, {640, 360, 0});
    Up(c.swipe);
    RunFrames(1);
    EXPECT_EQ(TargetOf(jelly)->Velocity().x > 0.01f, c.bounces);
    EXPECT_EQ(Count("sound:audio/jelly"), 1);
    Down(jelly, {640, 360, 0});
    Up(c.swipe);
    EXPECT_EQ(Count("sound:audio/jelly"), 1) << "the first release's sound still plays";
    engine::Destroy(jelly->gameObject());
    RunMs(2000);
  }
}

TEST_F(JellyStationaryObjectTest, WithoutASolverTargetItWarnsOnceAndStaysInert) {
  auto jelly = MakeJelly({0, 0, 0}, false);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Missing solver target"), std::string::npos);
  Down(jelly, {640, 360, 0});
  Drag(jelly, {640, 360, 0}, {700, 360, 0});
  Up(false);
  RunFrames(2);
  EXPECT_EQ(logged.size(), 1u) << logged.back();
  EXPECT_EQ(Count("sound:audio/jelly"), 0);
}

}  // namespace
