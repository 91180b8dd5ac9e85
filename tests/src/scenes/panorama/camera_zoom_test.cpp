/*
 * Checks the camera glide of GlobalZoom as Zoomable objects start and end it. A zoom raises
 * FocusOn, stops the world and moves the camera toward the object; once it has arrived, an
 * optional countdown runs, and the end of the zoom raises FocusOff, starts the world and sends the
 * camera back. The fixture's focus list records these events in order, so most tests compare that
 * list after a set number of frames. Moves asked for during a glide are refused, which is why the
 * tests run 60 frames before the next request.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "panorama_fixture.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/panorama/zoomable.hpp"

namespace {

using engine::GameObject;

class CameraZoomTest : public panorama_test::PanoramaTest {
 protected:
  void SetUp() override {
    PanoramaTest::SetUp();
    MakeZoomAndWorld();
    house = Make<Zoomable>("House", {3, -1, 0});
    RunFrames(1);  // every reader takes the singletons when it starts
  }

  float CameraX() const { return camera->transform()->Position().x; }

  std::shared_ptr<Zoomable> house;
};

TEST_F(CameraZoomTest, ATapZoomGlidesInAndComesBackAfterItsResetTime) {
  house->ZoomOn(house->ResetZoomAfterMs).Result();
  EXPECT_EQ(focus, std::vector<std::string>{"On House"});
  EXPECT_FALSE(world->IsOn()) << "the world stands while zoomed";
  RunFrames(60);
  // The glide covers about 0.967 of the way: from 5 toward 4 that ends at 4.033, and from x = 0
  // toward 3 at 2.9.
  EXPECT_NEAR(camera->OrthographicSize(), 4.03f, 0.02f) << "the glide stops short of the target";
  EXPECT_NEAR(CameraX(), 3 * 0.967f, 0.02f);
  EXPECT_FLOAT_EQ(camera->transform()->Position().z, -10);

  // The 6 s countdown starts once the camera has arrived (58 frames).
  RunFrames(6000 * 60 / 1000 - 4);
  // 356 more frames make 416, just short of the countdown's end at about 58 + 360 = 418; the next
  // four frames pass it.
  EXPECT_EQ(focus.size(), 1u);
  RunFrames(4);
  EXPECT_EQ(focus, (std::vector<std::string>{"On House", "Off House"}));
  EXPECT_TRUE(world->IsOn());
  RunFrames(60);
  // The way back also stops short, hence the wider tolerances: about 0.033 is left of the size and
  // 0.1 of x.
  EXPECT_NEAR(camera->OrthographicSize(), 5, 0.05f);
  EXPECT_NEAR(CameraX(), 0, 0.15f);
  EXPECT_EQ(zoom->ZoomedObject, nullptr);
}

TEST_F(CameraZoomTest, AZoomedViewNeverReachesPastTheFullViewsTopOrBottom) {
  struct Case {
    float objectY;
    float size;
    float cameraY;  // where the glide aims
  };
  const Case cases[] = {
      {-3.55f, 3, -2},  // an animal of the bottom row: the view's bottom stays on the full view's
      {4.2f, 3, 2},     // a cloud near the top
      {-1, 3, -1},      // room enough: aimed at the object itself
  };
  for (const auto& c : cases) {
    // The aim is held within 5 - size of the middle: for size 3 that is ±2, so y = -3.55 becomes
    // -2 while -1 stays. Position and size glide in step, so the lower edge is -1.934 - 3.066 = -5
    // even where the glide stops short.
    auto thing = Make<Zoomable>("Thing", {0, c.objectY, 0});
    zoom->ZoomOnTarget(thing->transform(), c.size, std::nullopt, std::nullopt);
    RunFrames(60);
    const float y = camera->transform()->Position().y;
    EXPECT_NEAR(y, c.cameraY * 0.967f, 0.02f) << c.objectY;
    EXPECT_GE(y - camera->OrthographicSize(), -5.001f) << c.objectY;
    EXPECT_LE(y + camera->OrthographicSize(), 5.001f) << c.objectY;
    zoom->ResetZoom();
    RunFrames(60);
    // The return glide leaves a small remainder, so the exact start values are put back for the
    // next case.
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetOrthographicSize(5);
  }
}

TEST_F(CameraZoomTest, NoNewMoveIsTakenWhileOneRuns) {
  auto barn = Make<Zoomable>("Barn", {-4, 0, 0});
  RunFrames(1);
  house->ZoomOn(6000).Result();
  RunFrames(10);
  barn->ZoomOn(6000).Result();
  // Neither the barn's zoom nor the reset may leave a trace in focus, as the house's glide is only
  // at frame 10.
  zoom->ResetZoom();
  EXPECT_EQ(focus, std::vector<std::string>{"On House"});
  EXPECT_EQ(zoom->ZoomedObject.Lock(), house->transform());

  RunFrames(60);
  barn->ZoomOn(6000).Result();  // accepted once the camera has arrived; the house's zoom ends first
  EXPECT_EQ(focus, (std::vector<std::string>{"On House", "Off House", "On Barn"}));
  EXPECT_FALSE(world->IsOn()) << "the world stays stopped for the new zoom";
}

TEST_F(CameraZoomTest, ResetOnlyFromTheZoomedObject) {
  auto barn = Make<Zoomable>("Barn", {-4, 0, 0});
  RunFrames(1);
  house->ZoomOn(std::nullopt).Result();
  RunFrames(60);
  barn->Reset();
  EXPECT_EQ(focus.size(), 1u);
  house->Reset();
  EXPECT_EQ(focus, (std::vector<std::string>{"On House", "Off House"}));
}

TEST_F(CameraZoomTest, ADestroyedZoomedObjectStillBringsTheCameraBack) {
  house->ZoomOn(std::nullopt).Result();  // no reset time: only the destruction can end it
  RunFrames(10);
  engine::Destroy(house->gameObject());
  // Enough even if the glide in first runs to its end and the way back follows: 48 + 58 = 106
  // frames.
  RunFrames(120);
  EXPECT_EQ(focus, (std::vector<std::string>{"On House", "Off House"})) << "the remembered name";
  EXPECT_TRUE(world->IsOn()) << "the world must not stay stopped";
  EXPECT_NEAR(camera->OrthographicSize(), 5, 0.05f);
}

TEST_F(CameraZoomTest, ACameraDestroyedDuringTheGlideLeavesTheZoomFreeForLaterMoves) {
  house->ZoomOn(std::nullopt).Result();
  RunFrames(10);
  engine::Destroy(camera->gameObject());
  RunFrames(2);
  auto next = GameObject::Create("Next Camera");
  next->SetTag("MainCamera");
  next->transform()->SetPosition({0, 0, -10});
  // The fixture's camera member still points to the destroyed camera, so the checks below read
  // this one.
  const auto nextCamera = next->AddComponent<engine::Camera>();
  nextCamera->SetOrthographicSize(5);
  house->Reset();
  RunFrames(60);
  house->ZoomOn(std::nullopt).Result();
  RunFrames(60);
  EXPECT_EQ(focus, (std::vector<std::string>{"On House", "Off House", "On House"}));
  EXPECT_NEAR(nextCamera->OrthographicSize(), 4.03f, 0.02f) << "the new camera glides";
}

TEST_F(CameraZoomTest, SwitchedOffZoomKeepsTheCameraStill) {
  zoom->IsOn = false;
  house->ZoomOn(100).Result();
  // Half a second, well past the 100 ms reset time, so a late reset would show up too.
  RunFrames(30);
  EXPECT_TRUE(focus.empty());
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
  EXPECT_FLOAT_EQ(CameraX(), 0);
}

TEST_F(CameraZoomTest, ZoomTimeCanBeRestartedOnlyWhileCountingDown) {
  house->ZoomOn(1000).Result();
  zoom->SetZoomTime(100000);  // refused during the glide
  // By frame 90 the countdown that began at 58 has run 32 of its 60 frames. Restarted with 2 s it
  // ends near frame 210 instead of 118, so one event is expected at frame 150 and two at 220.
  RunFrames(60 + 30);
  zoom->SetZoomTime(2000);
  RunFrames(60);
  EXPECT_EQ(focus.size(), 1u) << "the countdown was restarted at 2 s";
  RunFrames(70);
  EXPECT_EQ(focus.size(), 2u);
}

TEST_F(CameraZoomTest, TheSingletonIsClearedWhenItsObjectIsDestroyed) {
  EXPECT_EQ(GlobalZoom::GetInstance(), zoom);
  engine::Destroy(zoom->gameObject());
  RunFrames(1);
  // The fixture still owns the component, so the null comes from the destruction and not from its
  // memory being freed.
  EXPECT_EQ(GlobalZoom::GetInstance(), nullptr);
}

}  // namespace
