/*
 * Checks how the sky replaces a cloud that has left on the left, and where the new one appears.
 * Each test stores its dispatcher in _sky first, because the helpers look clouds up through it by
 * list index. A replacement takes over the slot of the old cloud, so a test keeps the old pointer
 * and compares it with a fresh lookup. Finger input is made up and time advances only as the tests
 * run frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clouds_fixture.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

namespace {

using clouds_test::CloudsTest;

class CloudRecyclingTest : public CloudsTest {
 protected:
  std::shared_ptr<JellyCloudController> At(std::size_t index) const { return _sky->Clouds().at(index).Lock(); }
  static std::int32_t IdOf(const std::shared_ptr<JellyCloudController>& cloud) {
    return static_cast<std::int32_t>(cloud->transform()->GetInstanceID());
  }
  // Bursts the given clouds for good with one finger held on them all.
  void BurstForGood(const std::vector<std::size_t>& indices) {
    std::vector<std::int32_t> ids;
    std::vector<std::shared_ptr<JellyCloudController>> clouds;
    for (auto i : indices) {
      clouds.push_back(At(i));
      // Must be off before the burst, or the cloud would come back and the destroyed check below
      // would fail.
      clouds.back()->AppearAfterExplode = false;
      ids.push_back(IdOf(clouds.back()));
    }
    Touch(ids, ids, engine::TouchPhase::Began);
    RunMs(8000);
    Touch(ids, ids, engine::TouchPhase::Ended);
    // The shared pointers keep the controllers readable after destruction. A failed ASSERT leaves
    // only this helper, not the calling test.
    for (const auto& cloud : clouds) ASSERT_TRUE(cloud->IsDestroyed());
  }
  // Sends cloud1 off the left quickly; returns its successor and where it was placed.
  std::pair<std::shared_ptr<JellyCloudController>, float> RecycleFirst() {
    const auto first = At(0);
    const auto at = first->PointsRigids[0].Lock()->transform()->Position();
    first->MoveCloud({at.x - 500, at.y, 0}, 30);
    for (int frame = 0; frame < 60 * 10; ++frame) {
      RunFrames(1);
      const auto now = At(0);
      // The slot may also have become empty; that gives a null cloud at 0, which callers must
      // check before using it.
      if (now != first) return {now, now ? now->transform()->Position().x : 0.0f};
    }
    // ASSERT macros need a void function, so the failure is added by hand and a null cloud
    // returned.
    ADD_FAILURE() << "cloud1 was never recycled";
    return {nullptr, 0};
  }

  std::shared_ptr<CloudDispatcher> _sky;
};

TEST_F(CloudRecyclingTest, ACloudGoneOffTheLeftComesBackRightOfItsNeighbourUnderItsName) {
  struct Case {
    std::string name;
    std::vector<std::size_t> burst;  // clouds gone for good first
    int rightOf;                     // the cloud the new one is placed right of; -1: the first place
  };
  // With half width c the clouds start at c+2, 2c+2 and 3c+2. Beside the third, the new one lands
  // near 4c+2, less the drift so far; with the third gone, near 3c+2.
  const std::vector<Case> cases{
      {"beside the last cloud of the list", {}, 2},
      {"the neighbour gone: right of the rightmost live cloud", {2}, 1},
      {"none live: where the first cloud starts", {1, 2}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _sky = MakeSky();
    BurstForGood(c.burst);
    const float c_x = HalfWidth();
    const float expected = c.rightOf < 0 ? c_x + 2 : 0;
    const auto neighbour = c.rightOf < 0 ? nullptr : At(static_cast<std::size_t>(c.rightOf));
    const auto [fresh, x] = RecycleFirst();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->Name(), "cloud1");
    // The neighbour's position is read after the recycling and it keeps drifting, hence the wider
    // tolerance than for the fixed place.
    if (neighbour)
      EXPECT_NEAR(x, neighbour->transform()->Position().x + c_x, 0.3);
    else
      EXPECT_NEAR(x, expected, 0.01);
    EXPECT_GE(x, c_x) << "it comes back from the right";
    RunFrames(3);
    EXPECT_TRUE(fresh->IsInitialized());
    EXPECT_GE(fresh->MoveOnStartSpeed, 0.21f);
    engine::Destroy(std::static_pointer_cast<engine::Object>(_sky->gameObject()));
    RunFrames(1);
  }
}

TEST_F(CloudRecyclingTest, ADraggedCloudStaysWhileProtectedAndReturnsToItsDriftLine) {
  _sky = MakeSky();
  const auto cloud = At(0);
  const auto id = IdOf(cloud);
  const float lineY = cloud->PointsRigids[0].Lock()->Position().y;
  Touch({id}, {id}, engine::TouchPhase::Began);
  TouchInfo drag(0);
  drag.Phase = engine::TouchPhase::Moved;
  drag.IsSwipe = true;
  drag.StartInstancesIds = {id};
  drag.EndInstancesIds = {id};
  // Far past the left edge of the screen.
  drag.EndPosition = _camera->WorldToScreenPoint({-3 * HalfWidth(), lineY, 0});
  for (int i = 0; i < 20; ++i) {
    TouchInspector::OnSwipeMoving.Invoke(drag);
    RunFrames(1);
  }
  EXPECT_TRUE(cloud->IsSwipe);
  EXPECT_LT(CentreX(*cloud), -2 * HalfWidth());
  // No swipe events arrive in this second, but the finger has not been lifted either, so the drag
  // still counts.
  RunMs(1000);
  EXPECT_EQ(At(0), cloud) << "not recycled while dragged";
  drag.Phase = engine::TouchPhase::Ended;
  TouchInspector::OnTouch.Invoke(drag);
  EXPECT_FALSE(cloud->IsSwipe);
  RunMs(300);
  EXPECT_EQ(At(0), cloud) << "still protected just after the drag";
  EXPECT_GT(CentreX(*cloud), 0) << "back on its drift line";
  EXPECT_NEAR(cloud->PointsRigids[0].Lock()->Position().y, lineY, 0.05);
}

TEST_F(CloudRecyclingTest, ANeighbourHeldFarLeftDoesNotSendTheRecycledCloudOffTheScreen) {
  _sky = MakeSky();
  const auto third = At(2);
  const auto id = IdOf(third);
  Touch({id}, {id}, engine::TouchPhase::Began);
  TouchInfo drag(0);
  drag.Phase = engine::TouchPhase::Moved;
  drag.IsSwipe = true;
  drag.StartInstancesIds = {id};
  drag.EndInstancesIds = {id};
  drag.EndPosition = _camera->WorldToScreenPoint({-4 * HalfWidth(), 0, 0});
  for (int i = 0; i < 60; ++i) {
    TouchInspector::OnSwipeMoving.Invoke(drag);
    RunFrames(1);
  }
  ASSERT_LT(third->transform()->Position().x, -2 * HalfWidth());
  const auto [fresh, x] = RecycleFirst();
  ASSERT_NE(fresh, nullptr);
  // Half a width right of a neighbour beyond -2c would still be left of -c, outside the screen.
  // The new cloud therefore takes the first place, c+2.
  EXPECT_NEAR(x, HalfWidth() + 2, 0.01);
}

}  // namespace
