// The world, the movables and the zoom driven through the scene's real touch dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/physics.hpp"
#include "panorama_fixture.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/global_movable.hpp"
#include "src/scenes/panorama/global_movable_stop_on_click.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/panorama/zoomable.hpp"

namespace {

using engine::InputEvent;

// Middle of the 1280x720 screen. The cart test puts an object at the origin and hits it here, so
// the fixture's camera has to look at x 0, y 0.
constexpr engine::Vector2 kCentre{640, 360};

// A 1280x720 screen over the fixture's camera of size 5: 72 pixels a world unit at full view.
class WorldTouchTest : public panorama_test::PanoramaTest {
 protected:
  // The base SetUp goes first because the camera used below comes from it. The screen size and the
  // camera's pixel rectangle must agree, or finger pixels and world points would not match.
  void SetUp() override {
    PanoramaTest::SetUp();
    engine::Input::SetScreenSize(1280, 720);
    camera->SetPixelRect({0, 0, 1280, 720});
    Make<TouchInspector>("Touch");
    MakeZoomAndWorld();
    // The hook holds `this`, so it must not outlive the fixture; TearDown removes it ahead of the
    // base's own cleanup. Just the two switch texts are kept, in the order they are logged.
    _infoHook = engine::Log::AddHook([this](const std::string& text, const std::string&, engine::LogKind kind) {
      if (kind == engine::LogKind::Info && (text == "IsOn" || text == "IsOff")) switches.push_back(text);
    });
  }
  void TearDown() override {
    engine::Log::RemoveHook(_infoHook);
    PanoramaTest::TearDown();
  }

  // The 1 by 1 collider covers 72 by 72 pixels at full view. A test has to run frames after this
  // call before a finger can hit the object.
  template <class C>
  std::shared_ptr<C> Tappable(const std::string& name, engine::Vector3 at) {
    auto c = Make<C>(name, at);
    c->gameObject()->template AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    return c;
  }
  // Down, moves and up share finger id 7, so they make one gesture, and a frame runs after each
  // event so that the dispatcher sees the moves one by one.
  void Finger(InputEvent::Kind kind, engine::Vector2 pixels) {
    engine::Input::PushEvent({kind, 7, pixels});
    RunFrames(1);
  }
  // Down at `from`, `steps` equal moves to `to`, up there.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    Finger(InputEvent::Kind::FingerDown, from);
    for (int i = 1; i <= steps; ++i) {
      // Each point is worked out from the start rather than added to the last one, so rounding
      // does not pile up and the last move, with f at 1, ends at `to`. With 0 steps the loop is
      // skipped and nothing is divided.
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      Finger(InputEvent::Kind::FingerMove, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    Finger(InputEvent::Kind::FingerUp, to);
  }
  // Screen pixels of one world unit through the camera as it is now.
  float PixelsPerUnit() const { return 720.0f / (2 * camera->OrthographicSize()); }

  std::vector<std::string> switches;

 private:
  int _infoHook = 0;
};

TEST_F(WorldTouchTest, ARightDragMakesTheStepNegativeAndCarriesTheWorldRight) {
  auto thing = Make<GlobalMovable>("Thing", {0, 0, 0});
  world->xVelocity = 0;
  RunFrames(2);  // the world keeps the zero drift as the velocity every touch restores
  Finger(InputEvent::Kind::FingerDown, kCentre);
  // 12 px moves: the dispatcher raises drag events from the third move on.
  for (int i = 1; i <= 6; ++i) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 12.0f * i, kCentre.y});
  // Offset holds the latest step alone: 12 px is 1/6 of a unit, while the whole drag of 72 px is
  // one unit.
  EXPECT_NEAR(world->Offset, -12.0f / 72, 1e-3) << "previous x minus current x";
  EXPECT_TRUE(world->SwipeIsOn());
  EXPECT_GT(thing->transform()->Position().x, 0) << "the world follows the finger";
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 72, kCentre.y});
  EXPECT_FLOAT_EQ(world->Offset, 0) << "the drag's end resets the step";
  EXPECT_FALSE(world->SwipeIsOn());
}

TEST_F(WorldTouchTest, AFingerRestingAfterADragHoldsTheWorldStill) {
  auto thing = Make<GlobalMovable>("Thing", {0, 0, 0});
  world->xVelocity = 0;
  RunFrames(2);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  for (int i = 1; i <= 6; ++i) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 12.0f * i, kCentre.y});
  const float afterDrag = thing->transform()->Position().x;
  // Were the last step of 12/72 applied on each of these frames, the world would run 30 / 6 = 5
  // units further.
  RunFrames(30);  // the finger stays down and still: no drag event comes
  EXPECT_FLOAT_EQ(world->Offset, 0);
  EXPECT_FLOAT_EQ(thing->transform()->Position().x, afterDrag) << "a resting finger does not race the world";
  Finger(InputEvent::Kind::FingerMove, {kCentre.x + 84, kCentre.y});
  EXPECT_NEAR(world->Offset, -12.0f / 72, 1e-3) << "moving again steps again";
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 84, kCentre.y});
}

TEST_F(WorldTouchTest, ADragTheSystemTakesAwayEndsAsALiftedOneWould) {
  world->xVelocity = 0;
  RunFrames(2);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  for (int i = 1; i <= 6; ++i) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 12.0f * i, kCentre.y});
  ASSERT_TRUE(world->SwipeIsOn());
  // The cancel comes at the point of the last move, so it brings no step of its own.
  Finger(InputEvent::Kind::FingerCancel, {kCentre.x + 72, kCentre.y});
  EXPECT_FALSE(world->SwipeIsOn());
  EXPECT_FLOAT_EQ(world->Offset, 0);
}

TEST_F(WorldTouchTest, AFingerOnAStopOnClickObjectHoldsTheWorldUntilItLifts) {
  auto cart = Tappable<GlobalMovableStopOnClick>("Cart", {0, 0, 0});
  int changes = 0;
  world->IsOnHasChanged.AddListener([&](GlobalMovementAndZoom&) { ++changes; });
  RunFrames(2);  // the collider enters the physics world at the next step
  Finger(InputEvent::Kind::FingerDown, kCentre);
  EXPECT_FALSE(world->IsOn());
  const float held = cart->transform()->Position().x;
  RunFrames(10);
  EXPECT_FLOAT_EQ(cart->transform()->Position().x, held);
  Finger(InputEvent::Kind::FingerUp, kCentre);
  EXPECT_TRUE(world->IsOn());
  EXPECT_EQ(switches, (std::vector<std::string>{"IsOff", "IsOn"}));
  EXPECT_EQ(changes, 2);

  switches.clear();
  // This is 540 px left of the centre, while the cart's collider reaches 36 px from its middle.
  Finger(InputEvent::Kind::FingerDown, {100, 100});  // elsewhere
  Finger(InputEvent::Kind::FingerUp, {100, 100});
  EXPECT_TRUE(switches.empty());
}

TEST_F(WorldTouchTest, ATapZoomsAndOnlyAWideSwipeWithTheSwitchOnBringsTheCameraBack) {
  struct Case {
    const char* name;
    float widthShare;  // of the full view's width, in world units
    bool resetOnSwipe;
    bool resets;
  };
  const Case cases[] = {
      {.name = "a quarter of the screen", .widthShare = 0.25f, .resetOnSwipe = true, .resets = true},
      {.name = "too narrow", .widthShare = 0.15f, .resetOnSwipe = true, .resets = false},
      {.name = "switched off on the object", .widthShare = 0.5f, .resetOnSwipe = false, .resets = false},
  };
  // About 17.78 units, so the three shares are swipes of 4.44, 2.67 and 8.89 units.
  const float fullWidth = 2 * 5 * (1280.0f / 720.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    focus.clear();
    auto house = Tappable<Zoomable>("House", {2, 1, 0});
    house->ResetZoomOnSwipe = c.resetOnSwipe;
    // At 100 s the timed return lies far beyond the frames run here, so a camera that goes back
    // was sent by the swipe.
    house->ResetZoomAfterMs = 100000;
    RunFrames(2);
    const engine::Vector3 atHouse = camera->WorldToScreenPoint(house->transform()->Position());
    Finger(InputEvent::Kind::FingerDown, {atHouse.x, atHouse.y});
    Finger(InputEvent::Kind::FingerUp, {atHouse.x, atHouse.y});
    EXPECT_EQ(focus, std::vector<std::string>{"On House"});
    RunFrames(70);  // the glide ends

    // The camera's size is read after the glide, because a closer view puts more pixels in a unit.
    // The swipe thus keeps its length in world units whatever the zoom.
    const float pixels = c.widthShare * fullWidth * PixelsPerUnit();
    Drag({200, 200}, {200 + pixels, 200}, 10);
    // The tap left one entry, and a reset adds the second.
    EXPECT_EQ(focus.size(), c.resets ? 2u : 1u);
    // A case that kept the zoom is reset by hand, so the next one starts from the full view.
    if (!c.resets) zoom->ResetZoom();
    RunFrames(70);
    // The next case makes its own house at the same point, so this one and its collider have to be
    // gone by then.
    engine::Destroy(house->gameObject());
    RunFrames(1);
  }
}

}  // namespace
