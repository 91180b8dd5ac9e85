/*
 * Checks how the world's motion reaches the objects that follow it, and how its clock drives
 * GlobalDispatcher. In each frame GlobalMovementAndZoom offers a drift to the left plus the Offset
 * step, and the movables apply both to their own or their parent's transform. While the world is
 * on, LastDispached counts seconds; GlobalDispatcher copies an object once the count passes its
 * limit and sets it back to 0. Switching the world off halts both motion and clock, which some
 * tests use to hold a value still.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene_builder.hpp"
#include "engine/physics/physics.hpp"
#include "panorama_fixture.hpp"
#include "src/scenes/panorama/global_dispatcher.hpp"
#include "src/scenes/panorama/global_movable.hpp"
#include "src/scenes/panorama/global_movable_stop_on_click.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

namespace {

using engine::GameObject;

class WorldScrollTest : public panorama_test::PanoramaTest {
 protected:
  void SetUp() override {
    PanoramaTest::SetUp();
    world = Make<GlobalMovementAndZoom>("World");
  }

  std::shared_ptr<GlobalMovable> Movable(engine::Vector3 at, bool stopWhenOutOfScreen) {
    auto m = Make<GlobalMovable>("Thing", at);
    m->StopWhenOutOfScreen = stopWhenOutOfScreen;
    m->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    return m;
  }
  static float X(const std::shared_ptr<engine::Component>& c) { return c->transform()->Position().x; }
};

TEST_F(WorldScrollTest, MovablesDriftLeftAndFollowTheDragStep) {
  auto thing = Movable({1, 0, 0}, false);
  RunFrames(60);
  EXPECT_NEAR(X(thing), 1 - 1.6f, 1e-3) << "16 × xVelocity units a second to the left";
  // A negative Offset moves things right, against the drift: this frame changes x by 0.25 - 0.027,
  // about 0.223.
  world->Offset = -0.25f;
  RunFrames(1);
  EXPECT_NEAR(X(thing), 1 - 1.6f - 1.6f / 60 + 0.25f, 1e-3);
  // Offset is still -0.25 here, so an unchanged x shows that the switch stops the drag as well as
  // the drift.
  thing->IsOn = false;
  RunFrames(1);
  EXPECT_NEAR(X(thing), 1 - 1.6f - 1.6f / 60 + 0.25f, 1e-3) << "the object's own switch";
}

TEST_F(WorldScrollTest, OffScreenMovableOnlyComesBackTowardTheMiddle) {
  struct Case {
    float startX;
    float offset;  // positive drags the world left
    bool moves;
  };
  const Case cases[] = {
      {50, 0.5f, true},    // left, toward 0
      {50, -0.5f, false},  // right, away
      {-50, -0.5f, true},  // right, toward 0
      {-50, 0.5f, false},  // left, away
      {2, -0.5f, true},    // on screen, moves either way
  };
  for (const auto& c : cases) {
    auto thing = Movable({c.startX, 0, 0}, true);
    world->Offset = c.offset;
    // The drift stays on but is only 0.027 a frame, so Offset decides the direction: about 0.527
    // left or 0.473 right.
    RunFrames(2);
    if (c.moves)
      EXPECT_NE(X(thing), c.startX) << "from x = " << c.startX << ", Offset " << c.offset;
    else
      EXPECT_FLOAT_EQ(X(thing), c.startX) << "from x = " << c.startX << ", Offset " << c.offset;
    // Removed so that the next case starts without this object in the scene.
    engine::Destroy(thing->gameObject());
  }
}

TEST_F(WorldScrollTest, StopOnClickMovesItsParentInWorldSpace) {
  auto parent = GameObject::Create("Cart");
  // Turned by a quarter, so the world's x and the parent's own x give different results and the
  // two modes can be told apart.
  parent->transform()->SetEulerAngles({0, 0, 90});
  auto wheel = GameObject::Create("Wheel", parent->transform());
  auto mover = wheel->AddComponent<GlobalMovableStopOnClick>();
  mover->UseParent = true;
  mover->SpaceWorld = true;
  world->xVelocity = 0;
  world->Offset = -1;
  // With no drift, Offset -1 is exactly one unit to the right in each frame, and UseParent passes
  // it to the cart instead of the wheel.
  RunFrames(1);
  EXPECT_NEAR(parent->transform()->Position().x, 1, 1e-5);
  EXPECT_NEAR(parent->transform()->Position().y, 0, 1e-5);

  mover->SpaceWorld = false;  // along the rotated parent's own x, which points up
  RunFrames(1);
  EXPECT_NEAR(parent->transform()->Position().x, 1, 1e-5);
  EXPECT_NEAR(parent->transform()->Position().y, 1, 1e-5);
}

TEST_F(WorldScrollTest, IsOnHasChangedOnlyOnARealChange) {
  int raised = 0;
  world->IsOnHasChanged.AddListener([&](GlobalMovementAndZoom& sender) {
    EXPECT_EQ(&sender, world.get());
    ++raised;
  });
  // The world starts switched on, so this call changes nothing. Of the four calls only the second
  // and the last raise the event.
  world->SetIsOn(true);
  world->SetIsOn(false);
  world->SetIsOn(false);
  world->SetIsOn(true);
  EXPECT_EQ(raised, 2);
}

TEST_F(WorldScrollTest, GlobalDispatcherFiresOnlyAfterMoreThanAQuietMinute) {
  const nlohmann::json file = {{"name", "Balloon"}, {"position", {3, 2, 0}}};
  auto dispatcher = Make<GlobalDispatcher>("Dispatcher");
  dispatcher->Objects = {engine::SceneBuilder::ReadJson({{"objects", {file}}}, "Balloon").front()};
  world->SetIsOn(false);  // holds the counter where the test puts it
  world->SetLastDispached(GlobalDispatcher::kQuietSeconds);
  // The limit itself must not trigger a copy: the comparison is strictly greater, so 60 waits and
  // 60.01 fires.
  RunFrames(2);
  EXPECT_EQ(GameObject::Find("Balloon(Clone)"), nullptr) << "exactly 60 s is not yet too quiet";
  EXPECT_FLOAT_EQ(world->LastDispached(), 60);

  world->SetLastDispached(60.01f);
  RunFrames(1);
  const auto copy = GameObject::Find("Balloon(Clone)");
  ASSERT_NE(copy, nullptr);
  // The copy keeps the template's place, and firing works although the world is switched off.
  EXPECT_FLOAT_EQ(copy->transform()->Position().x, 3);
  EXPECT_FLOAT_EQ(world->LastDispached(), 0);
}

TEST_F(WorldScrollTest, TheWorldClockRunsOnlyWhileTheWorldMoves) {
  RunFrames(60);
  // No dispatcher exists in this test, so nothing sets the counter back and 60 frames add up to
  // one second.
  EXPECT_NEAR(world->LastDispached(), 1, 1e-3);
  world->SetIsOn(false);
  RunFrames(60);
  EXPECT_NEAR(world->LastDispached(), 1, 1e-3);
}

TEST_F(WorldScrollTest, TheSingletonIsClearedWhenItsObjectIsDestroyed) {
  EXPECT_EQ(GlobalMovementAndZoom::GetInstance(), world);
  engine::Destroy(world->gameObject());
  RunFrames(1);
  EXPECT_EQ(GlobalMovementAndZoom::GetInstance(), nullptr);
  // A world made later takes the freed place, so a new scene can have its own instance.
  auto later = Make<GlobalMovementAndZoom>("World 2");
  EXPECT_EQ(GlobalMovementAndZoom::GetInstance(), later);
}

}  // namespace
