/*
 * Runs a MovieController against a small scene and follows each show: the world stops, the camera
 * zooms onto an animal, the animal performs, its photo opens big and the world races on. SetUp
 * builds what the controller looks for, and Animal adds the actors, which must exist before
 * StartDemo if its first frame is to find them. Performer writes into the list played and the zoom
 * subscription into zoomedOnto, so the order of shows can be compared. Other tests take away a
 * part, an animal or the demo itself and check what is left running.
 */
#include "src/scenes/demo/movie_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/scenes/clouds/cloud_dispatcher.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"
#include "support/tap_fixture.hpp"

namespace {

using engine::GameObject;

// Performs for half a second and writes down when; one told to fail throws at the end.
class Performer : public engine::Component, public IMovieObject {
 public:
  engine::Task<> PlayForMovie() override {
    // Noted before the wait, so a performance that fails or is cut short still counts as begun.
    if (played) played->push_back(gameObject()->Name());
    auto wait = engine::DelayTimer(500);
    co_await wait;
    if (fails) throw std::runtime_error("the goat slipped");
  }
  // Points at the fixture's list and is not owned; while null, nothing is noted.
  std::vector<std::string>* played = nullptr;
  bool fails = false;
};

// Which component Animal leaves off, to make an animal the demo cannot use.
enum class Lacks { Nothing, Zoomable, Performer };

class MovieControllerTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
    zoom = cam->AddComponent<GlobalZoom>();
    world = GameObject::Create("World")->AddComponent<GlobalMovementAndZoom>();
    clouds = GameObject::Create("CloudDispatcher")->AddComponent<CloudDispatcher>();
    clouds->CloudSpeedMin = 0.2f;
    clouds->CloudSpeedMax = 0.3f;
    auto factory = GameObject::Create("PhotoFrameFactory", GameObject::Create("BackMenu")->transform());
    frame = GameObject::Create("PhotoFrame", factory->transform())->AddComponent<PhotoFrameController>();
    focusOn = zoom->FocusOn.Subscribe(
        [this](const std::string& sender, const engine::Ref<engine::Transform>&) { zoomedOnto.push_back(sender); });
  }

  // One of the demo's animals at x, with what the demo needs of it unless told otherwise.
  std::shared_ptr<GameObject> Animal(const std::string& name, float x, Lacks lacks = Lacks::Nothing) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<engine::BoxCollider2D>();
    if (lacks != Lacks::Zoomable) go->AddComponent<Zoomable>();
    if (lacks != Lacks::Performer) go->AddComponent<Performer>()->played = &played;
    return go;
  }
  // The one frame is enough for the controller to start and zoom onto an animal that is already
  // past the middle.
  std::shared_ptr<MovieController> StartDemo() {
    auto demo = GameObject::Create("Demo")->AddComponent<MovieController>();
    RunFrames(1);
    return demo;
  }
  // Other components may warn as well, so only warnings that name MovieController are counted.
  std::vector<std::string> DemoWarnings() const {
    std::vector<std::string> out;
    for (const auto& w : warnings)
      if (w.find("MovieController") != std::string::npos) out.push_back(w);
    return out;
  }

  std::shared_ptr<GlobalZoom> zoom;
  std::shared_ptr<GlobalMovementAndZoom> world;
  std::shared_ptr<CloudDispatcher> clouds;
  std::shared_ptr<PhotoFrameController> frame;
  engine::Subscription focusOn;
  std::vector<std::string> zoomedOnto;
  std::vector<std::string> played;
};

TEST_F(MovieControllerTest, TheWorldRacesTenTimesAndTheCloudsFiveTimesAsFast) {
  StartDemo();
  // The world goes from 0.1 to 1.0. Five times the lower cloud speed, 0.2, is also 1.0, and the
  // upper one takes that value too rather than 5 * 0.3 = 1.5.
  EXPECT_FLOAT_EQ(world->xVelocity, 1.0f);
  EXPECT_FLOAT_EQ(clouds->CloudSpeedMin, 1.0f);
  EXPECT_FLOAT_EQ(clouds->CloudSpeedMax, 1.0f) << "one speed for every cloud";
}

TEST_F(MovieControllerTest, EachAnimalPastTheMiddleIsZoomedOntoPerformsShowsItsPhotoAndIsLeftBehind) {
  Animal("Cow White(Clone)", 0);
  Animal("watermelons(Clone)", -2);
  Animal("Turkey(Clone)", 0.1f);
  Animal("Frog(Clone)", 3);  // right of the middle: not yet
  auto demo = StartDemo();
  EXPECT_EQ(zoomedOnto, std::vector<std::string>{"Cow White(Clone)"});
  EXPECT_FLOAT_EQ(world->xVelocity, 0) << "the world stands for the show";
  // A show takes 1000 ms to arrive, 500 ms of performance and 1000 ms more before the photo opens,
  // so at about 2500 ms. The checks sit around those points: 950 and 1050, then 2450 and 2650.
  RunMs(950);
  EXPECT_TRUE(played.empty()) << "a second to arrive";
  RunMs(100);
  EXPECT_EQ(played, std::vector<std::string>{"Cow White(Clone)"});
  RunMs(1400);
  EXPECT_FALSE(frame->Maximized);
  RunMs(200);
  EXPECT_TRUE(frame->Maximized) << "a second after the performance";
  RunMs(20000);
  // The watermelons, which moved into the cow's place in the list, wait for the next pass.
  const std::vector<std::string> inOrder{"Cow White(Clone)", "Turkey(Clone)", "watermelons(Clone)"};
  EXPECT_EQ(played, inOrder);
  EXPECT_EQ(zoomedOnto, inOrder) << "each show has its zoom";
  // A show strikes its animal off the list; names with no animal in the scene, such as the goat,
  // simply stay.
  EXPECT_EQ(demo->ObjectsToFind(), (std::vector<std::string>{"Frog(Clone)", "Goat(Clone)", "Onions(Clone)",
                                                             "Rabbit(Clone)", "Sheeps Family(Clone)"}));
  EXPECT_FLOAT_EQ(world->xVelocity, 1.0f) << "racing on after the last";
}

TEST_F(MovieControllerTest, TheWorldWaitsForTheCameraToComeBackBeforeItRacesOn) {
  Animal("Cow White(Clone)", 0);
  StartDemo();
  // The photo opened at about 2500 ms; at 3600 the camera still travels, and by 4700 it is back.
  RunMs(3600);  // the show is over, the camera on its way back
  ASSERT_TRUE(zoom->CameraIsMoving());
  EXPECT_FLOAT_EQ(world->xVelocity, 0) << "what passed the middle meanwhile stays on screen";
  RunMs(1100);
  EXPECT_FALSE(zoom->CameraIsMoving());
  EXPECT_FLOAT_EQ(world->xVelocity, 1.0f);
}

TEST_F(MovieControllerTest, OfThePatchesCopiesTheOneJustPastTheMiddleIsPlayedAndOneOffTheScreenIsNot) {
  const auto gone = Animal("watermelons(Clone)", -30);  // the strip's older copy, left of the screen
  const auto coming = Animal("watermelons(Clone)", 2);
  StartDemo();
  RunMs(1000);
  EXPECT_TRUE(zoomedOnto.empty()) << "none on screen past the middle";
  coming->transform()->SetPosition({-0.5f, 0, 0});
  RunMs(100);
  ASSERT_TRUE(zoom->ZoomedObject);
  // Both copies have the same name, so the check compares the object itself.
  EXPECT_EQ(zoom->ZoomedObject.Lock()->gameObject(), coming);
}

TEST_F(MovieControllerTest, AnAnimalThatCannotPerformIsSkippedWithOneWarningAndTheDemoMovesOn) {
  Animal("Cow White(Clone)", 0, Lacks::Performer);
  Animal("Turkey(Clone)", 0, Lacks::Zoomable);
  Animal("Frog(Clone)", 0);
  StartDemo();
  RunMs(8000);  // many passes over the list
  EXPECT_EQ(played, std::vector<std::string>{"Frog(Clone)"});
  const auto demoWarnings = DemoWarnings();
  ASSERT_EQ(demoWarnings.size(), 2u) << "one for each, not one each pass";
  EXPECT_NE(demoWarnings[0].find("'Cow White(Clone)' has no Zoomable or IMovieObject"), std::string::npos);
  EXPECT_NE(demoWarnings[1].find("'Turkey(Clone)'"), std::string::npos);
  EXPECT_FLOAT_EQ(world->xVelocity, 1.0f);
}

TEST_F(MovieControllerTest, AFailedPerformanceLeavesTheWorldRacingAndIsNotTriedAgain) {
  Animal("Goat(Clone)", 0)->GetComponent<Performer>()->fails = true;
  Animal("Rabbit(Clone)", 0);
  auto demo = StartDemo();
  RunMs(15000);
  // The goat is listed once, from the start of the performance that threw; a second try would have
  // added it again.
  EXPECT_EQ(played, (std::vector<std::string>{"Goat(Clone)", "Rabbit(Clone)"}));
  ASSERT_EQ(DemoWarnings().size(), 1u);
  EXPECT_NE(DemoWarnings()[0].find("'Goat(Clone)' failed in the demo: the goat slipped"), std::string::npos);
  EXPECT_EQ(std::count(demo->ObjectsToFind().begin(), demo->ObjectsToFind().end(), "Goat(Clone)"), 0);
  EXPECT_FLOAT_EQ(world->xVelocity, 1.0f);
  EXPECT_FALSE(zoom->ZoomedObject) << "the camera came back";
}

TEST_F(MovieControllerTest, AnAnimalGoneMidShowNeverLeavesTheWorldStopped) {
  auto cow = Animal("Cow White(Clone)", 0);
  Animal("Turkey(Clone)", 0);
  StartDemo();
  RunMs(500);
  // At 500 ms the camera is still arriving, so the cow never performs and only the turkey is in
  // played.
  engine::Destroy(cow);
  RunMs(8000);
  EXPECT_FLOAT_EQ(world->xVelocity, 1.0f) << "the world races on";
  EXPECT_EQ(played, std::vector<std::string>{"Turkey(Clone)"});
}

TEST_F(MovieControllerTest, AFrameLeftHiddenForLackOfAPhotoIsNotMadeBig) {
  frame->gameObject()->SetActive(false);
  Animal("Cow White(Clone)", 0);
  StartDemo();
  // 4000 ms is well past the 2500 at which a visible frame would open big.
  RunMs(4000);
  EXPECT_EQ(played, std::vector<std::string>{"Cow White(Clone)"});
  EXPECT_FALSE(frame->Maximized) << "or the next photo would open big";
}

TEST_F(MovieControllerTest, LeavingTheSceneMidShowEndsTheDemoQuietly) {
  Animal("Cow White(Clone)", 0);
  auto demo = StartDemo();
  RunMs(1500);
  // At 1500 ms the photo is still a second away, so a demo that went on would open it within the
  // 4000 ms that follow.
  engine::Destroy(demo->gameObject());
  RunMs(4000);
  EXPECT_TRUE(DemoWarnings().empty());
  EXPECT_FALSE(frame->Maximized) << "nothing touched after the demo went";
}

// Without one of what it needs the demo stays off with one warning, rather than failing each frame.
class MovieControllerWithoutTest : public MovieControllerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MovieControllerWithoutTest, TheDemoStaysOffWithOneWarning) {
  const std::string missing = GetParam();
  // The part goes before the demo is created, and the extra frame lets the removal take effect, so
  // the controller starts without it.
  engine::Destroy(GameObject::Find(missing));
  RunFrames(1);
  Animal("Cow White(Clone)", 0);
  StartDemo();
  RunMs(3000);
  EXPECT_TRUE(played.empty());
  EXPECT_FLOAT_EQ(world->xVelocity, 0.1f) << "the world keeps its own pace";
  const auto demoWarnings = DemoWarnings();
  ASSERT_EQ(demoWarnings.size(), 1u);
  EXPECT_NE(demoWarnings[0].find("the demo does not run"), std::string::npos);
}

// Every case removes one part and leaves the other two, so each is shown to be needed by itself.
// The last is a path, as the frame lies under its factory.
INSTANTIATE_TEST_SUITE_P(Missing, MovieControllerWithoutTest,
                         ::testing::Values("CloudDispatcher", "World", "BackMenu/PhotoFrameFactory/PhotoFrame"));

}  // namespace
