#include "src/scenes/hiding/scene3_timed_events.hpp"

#include <gtest/gtest.h>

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
    place = engine::GameObject::Create("House")->AddComponent<IdleCounter>();
    timer = engine::GameObject::Create("Timer")->AddComponent<Scene3TimedEvents>();
    timer->MainObjects = {place->gameObject()};
  }
  std::shared_ptr<IdleCounter> place;
  std::shared_ptr<Scene3TimedEvents> timer;
};

TEST_F(IdleTimerTest, TheFirstCallComesAfterTwoSecondsThenEveryTwentyWithoutATouch) {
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
  Touch({}, {}, engine::TouchPhase::Ended);  // a touch that ends counts as well
  RunMs(19900);
  EXPECT_TRUE(place->calls.empty());
  RunMs(200);
  EXPECT_EQ(place->calls.size(), 1u);
}

TEST_F(IdleTimerTest, WithoutHidingPlacesOrWithGoneOnesItSkips) {
  timer->MainObjects.clear();
  RunMs(3000);
  timer->MainObjects = {engine::Ref<engine::GameObject>(), engine::GameObject::Create("Rock")};
  RunMs(45000);
  EXPECT_TRUE(place->calls.empty());
  EXPECT_TRUE(logged.empty());
}

}  // namespace
