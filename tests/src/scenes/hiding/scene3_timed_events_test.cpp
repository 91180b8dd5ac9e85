/*
 * Checks when Scene3TimedEvents runs the idle action of the objects in its MainObjects list.
 * IdleCounter does nothing but note the unscaled time of its RunOnIdle calls, so a test can read
 * both how many came and how far apart they were. The fixture sets up a 1280x720 camera, one such
 * place at the origin and the timer; the tests then let time pass, send touches or move places in
 * and out of view.
 */
#include "src/scenes/hiding/scene3_timed_events.hpp"

#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "support/tap_fixture.hpp"

namespace {

class IdleCounter : public engine::Component, public IHasOnIdleAction {
 public:
  engine::Task<> RunOnIdle() override {
    calls.push_back(engine::Time::UnscaledTimeSinceStart());
    co_return;
  }
  std::vector<double> calls;
};

class IdleTimerTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
    place = Place("House", {0, 0, 0});
    timer = engine::GameObject::Create("Timer")->AddComponent<Scene3TimedEvents>();
    timer->MainObjects = {place->gameObject()};
  }

  // A hiding place with a picture, so that it is in view or not.
  static std::shared_ptr<IdleCounter> Place(const std::string& name, engine::Vector3 at) {
    auto object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(
        std::make_shared<const engine::Image>(engine::Image::Filled(40, 40, engine::Color::White())), {0, 0, 40, 40}));
    return object->AddComponent<IdleCounter>();
  }
  std::shared_ptr<IdleCounter> place;
  std::shared_ptr<Scene3TimedEvents> timer;
};

TEST_F(IdleTimerTest, TheFirstCallComesAfterTwoSecondsThenEveryTwentyWithoutATouch) {
  // 1950 ms and then 100 ms more bracket the first call at 2 s from both sides.
  RunMs(1950);
  EXPECT_TRUE(place->calls.empty());
  RunMs(100);
  ASSERT_EQ(place->calls.size(), 1u);
  RunMs(20000);
  ASSERT_EQ(place->calls.size(), 2u);
  EXPECT_NEAR(place->calls[1] - place->calls[0], 20, 0.05);
}

TEST_F(IdleTimerTest, AnyTouchEventStartsTheTwentySecondsAgain) {
  RunMs(1000);
  Touch({}, {}, engine::TouchPhase::Began);
  RunMs(19000);
  // Time is now 20 s. Had only the Began at 1 s counted, the call would come at 21 s; this event
  // moves it to 40 s, between the two checks at 39.9 s and 40.1 s.
  Touch({}, {}, engine::TouchPhase::Ended);  // a touch that ends counts as well
  RunMs(19900);
  EXPECT_TRUE(place->calls.empty());
  RunMs(200);
  EXPECT_EQ(place->calls.size(), 1u);
}

// The farm's hiding places drift with the world and are off screen much of the time.
TEST_F(IdleTimerTest, OnlyAHidingPlaceInViewWakesAndWithNoneTheTimerWaitsForOne) {
  const auto away = Place("FarAway", {40, 0, 0});
  timer->MainObjects.push_back(away->gameObject());
  // Calls are due at about 2, 22, 42 and 62 s, so four have come by 62.1 s.
  RunMs(2100 + 3 * 20000);
  EXPECT_EQ(place->calls.size(), 4u);
  EXPECT_TRUE(away->calls.empty()) << "never woken out of view";

  place->transform()->SetPosition({-40, 0, 0});
  // Longer than the twenty-second interval, so a call is overdue when the far place comes into
  // view.
  RunMs(30000);
  EXPECT_TRUE(away->calls.empty());
  EXPECT_EQ(place->calls.size(), 4u) << "nothing in view: the timer waits";
  away->transform()->SetPosition({1, 0, 0});
  RunMs(100);
  EXPECT_EQ(away->calls.size(), 1u) << "woken as soon as it comes into view";
}

TEST_F(IdleTimerTest, WithoutHidingPlacesOrWithGoneOnesItSkips) {
  timer->MainObjects.clear();
  RunMs(3000);
  // One reference is empty and the other object has no idle action; neither may stop the timer or
  // log anything.
  timer->MainObjects = {engine::Ref<engine::GameObject>(), engine::GameObject::Create("Rock")};
  RunMs(45000);
  EXPECT_TRUE(place->calls.empty());
  EXPECT_TRUE(logged.empty());
}

}  // namespace
