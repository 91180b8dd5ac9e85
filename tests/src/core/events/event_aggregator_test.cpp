/*
 * Checks the event bus: who receives a published event, in which order, and how registrations come
 * and go. The bus is one instance for the whole process and holds its subscribers weakly, with a
 * separate list per event type that is cleaned when that type is published. Because registrations
 * outlive a test, the fixtures publish once more on teardown to clear dead entries. The first
 * tests use plain objects owned by a shared_ptr, and the last ones use engine components that
 * subscribe themselves with `this`.
 */
#include "src/core/events/event_aggregator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/trace.hpp"
#include "src/core/events/event_types.hpp"
#include "support/engine_fixture.hpp"

namespace {

using Events::EventAggregator;
using Events::ISubscriber;

// Test-only events, so that registrations left by other tests never mix in.
struct Ping {
  static constexpr std::string_view TypeName = "Ping";
  int Value = 0;
  nlohmann::json Fields() const { return {{"Value", Value}}; }
};
// A second event type for Recorder, so that one subscription creates an entry in two lists.
struct Pong {
  static constexpr std::string_view TypeName = "Pong";
  nlohmann::json Fields() const { return nlohmann::json::object(); }
};
// Adds nothing to Ping, so the two differ by static type alone. That shows whether delivery
// follows the type named at the call or the object's own type.
struct LoudPing : Ping {};
// No class here subscribes to this event, so its count is zero in whatever order the tests run.
struct Nobody {
  static constexpr std::string_view TypeName = "Nobody";
  nlohmann::json Fields() const { return nlohmann::json::object(); }
};

// Records, in one shared log, who received what.
class Recorder : public ISubscriber<Ping>, public ISubscriber<Pong> {
 public:
  // The log is kept by reference and must outlive the recorder.
  Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  void OnEventHandler(const Ping& e) override {
    _log.push_back(_name + ":Ping" + std::to_string(e.Value));
    // The entry is written before the hook runs, so a hook that throws or unsubscribes still
    // leaves its record. The test for an empty function is needed because calling one throws
    // std::bad_function_call.
    if (onPing) onPing();
  }
  void OnEventHandler(const Pong&) override { _log.push_back(_name + ":Pong"); }
  std::function<void()> onPing;

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

// Another class listening to Ping, used to show that unsubscribing a Recorder leaves other
// subscribers alone.
class OtherRecorder : public ISubscriber<Ping> {
 public:
  explicit OtherRecorder(std::vector<std::string>& log) : _log(log) {}
  void OnEventHandler(const Ping&) override { _log.push_back("other:Ping"); }

 private:
  std::vector<std::string>& _log;
};

class EventAggregatorTest : public ::testing::Test {
 protected:
  // Subscribes the recorder to both Ping and Pong in one call. The caller must keep the returned
  // pointer, since the bus does not keep the recorder alive.
  std::shared_ptr<Recorder> Make(const std::string& name) {
    auto r = std::make_shared<Recorder>(name, log);
    bus.SubscribeEvent(r);
    return r;
  }
  // The test's local recorders are already gone when this runs, so a hook that throws cannot fire
  // here. Both types are published because each publish cleans just its own list.
  void TearDown() override {
    // Leave no dead entries behind for the next test's counts.
    bus.PublishEvent(Ping{});
    bus.PublishEvent(Pong{});
  }
  EventAggregator& bus = EventAggregator::Instance();
  std::vector<std::string> log;
};

TEST_F(EventAggregatorTest, NewestSubscriberFirst) {
  auto a = Make("A"), b = Make("B"), c = Make("C");
  bus.PublishEvent(Ping{1});
  EXPECT_EQ(log, (std::vector<std::string>{"C:Ping1", "B:Ping1", "A:Ping1"}));
}

TEST_F(EventAggregatorTest, EachEventReachesOnlyTheHandlerOfItsType) {
  auto a = Make("A");
  bus.PublishEvent(Pong{});
  bus.PublishEvent(Ping{2});
  EXPECT_EQ(log, (std::vector<std::string>{"A:Pong", "A:Ping2"}));
}

TEST_F(EventAggregatorTest, DeliversToTheTypeNamedAtTheCall) {
  class LoudRecorder : public ISubscriber<LoudPing> {
   public:
    void OnEventHandler(const LoudPing&) override { ++calls; }
    int calls = 0;
  };
  auto plain = Make("A");
  auto loud = std::make_shared<LoudRecorder>();
  bus.SubscribeEvent(loud);
  const LoudPing e;
  // Naming Ping explicitly selects Ping's list even though the object is a LoudPing. The call
  // without a type argument further down deduces LoudPing instead and does not reach the Ping
  // subscriber.
  bus.PublishEvent<Ping>(e);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Ping0"}));
  EXPECT_EQ(loud->calls, 0);
  bus.PublishEvent(e);
  EXPECT_EQ(loud->calls, 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventAggregatorTest, TwiceSubscribedHearsTwiceAndOneUnsubscribeRemovesBoth) {
  auto a = Make("A");
  bus.SubscribeEvent(a);
  bus.PublishEvent(Ping{});
  EXPECT_EQ(log.size(), 2u);
  bus.UnsubscribeEvent(a);
  log.clear();
  bus.PublishEvent(Ping{});
  // Publishing Pong as well shows that the one unsubscribe removed the entries of both event
  // types.
  bus.PublishEvent(Pong{});
  EXPECT_TRUE(log.empty());
}

// Unsubscribing one object must not cut off another live object of the same class.
TEST_F(EventAggregatorTest, UnsubscribeRemovesOnlyTheGivenObject) {
  auto a = Make("A"), b = Make("B");
  auto other = std::make_shared<OtherRecorder>(log);
  bus.SubscribeEvent(other);
  bus.UnsubscribeEvent(a);
  bus.PublishEvent(Ping{});
  bus.PublishEvent(Pong{});
  EXPECT_EQ(log, (std::vector<std::string>{"other:Ping", "B:Ping0", "B:Pong"}));
}

TEST_F(EventAggregatorTest, UnsubscribeOfNullOrUnknownDoesNothing) {
  auto a = Make("A");
  // A stack object that was never subscribed. Unsubscribing accepts it, while subscribing such an
  // object throws.
  Recorder stranger("S", log);
  bus.UnsubscribeEvent(static_cast<const Events::ISubscriberBase*>(nullptr));
  bus.UnsubscribeEvent(&stranger);
  bus.PublishEvent(Ping{});
  EXPECT_EQ(log, (std::vector<std::string>{"A:Ping0"}));
}

TEST_F(EventAggregatorTest, HoldsSubscribersWeaklyAndCleansOutTheDeadOnPublish) {
  auto a = Make("A");
  std::weak_ptr<Recorder> watch;
  {
    auto b = Make("B");
    watch = b;
  }
  EXPECT_TRUE(watch.expired()) << "a registration must not keep its subscriber alive";
  // B is dead, but its entry still counts until the next Ping is published: two before, one after.
  // The Pong list keeps both entries because no Pong has been sent.
  EXPECT_EQ(bus.RegistrationCount<Ping>(), 2u);
  bus.PublishEvent(Ping{});
  EXPECT_EQ(log, (std::vector<std::string>{"A:Ping0"}));
  EXPECT_EQ(bus.RegistrationCount<Ping>(), 1u);
  EXPECT_EQ(bus.RegistrationCount<Pong>(), 2u) << "only the published type's list is cleaned";
}

TEST_F(EventAggregatorTest, ChangesMadeByAHandlerApplyFromTheNextPublish) {
  auto a = Make("A"), b = Make("B");
  std::shared_ptr<Recorder> late;
  // During Ping1, B removes itself and adds Late. A still receives Ping1 and Late does not; Ping2
  // then goes to Late, as the newest, and to A.
  b->onPing = [&] {
    bus.UnsubscribeEvent(b);
    // Held in a variable outside the hook, because the bus would not keep the new subscriber alive
    // after the hook returns.
    if (!late) late = Make("Late");
  };
  bus.PublishEvent(Ping{1});
  bus.PublishEvent(Ping{2});
  EXPECT_EQ(log, (std::vector<std::string>{"B:Ping1", "A:Ping1", "Late:Ping2", "A:Ping2"}));
}

TEST_F(EventAggregatorTest, AFailingHandlerStopsDeliveryToOlderSubscribers) {
  auto a = Make("A"), b = Make("B");
  b->onPing = [] { throw std::runtime_error("boom"); };
  // The exception leaves PublishEvent and reaches the publisher. B is newer and runs first, so A
  // gets nothing.
  EXPECT_THROW(bus.PublishEvent(Ping{}), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"B:Ping0"}));
}

TEST_F(EventAggregatorTest, PublishingWithoutSubscribersDoesNothing) {
  bus.PublishEvent(Nobody{});
  EXPECT_EQ(bus.RegistrationCount<Nobody>(), 0u);
}

TEST_F(EventAggregatorTest, NullSubscriberIsRefused) {
  EXPECT_THROW(bus.SubscribeEvent(static_cast<Events::ISubscriberBase*>(nullptr)), std::invalid_argument);
  EXPECT_THROW(bus.SubscribeEvent(std::shared_ptr<Events::ISubscriberBase>()), std::invalid_argument);
  // A raw pointer is accepted when a shared_ptr already owns the object, which is how components
  // can pass `this`; an object on the stack has no such owner.
  Recorder plain("P", log);
  EXPECT_THROW(bus.SubscribeEvent(&plain), std::invalid_argument) << "a plain object has no owner to hold weakly";
}

TEST_F(EventAggregatorTest, PublishWritesTheEventToTheTrace) {
  std::vector<nlohmann::json> lines;
  engine::Trace::SetSink([&](const nlohmann::json& line) { lines.push_back(line); });
  bus.PublishEvent(Events::GlobalSettingsChanged(true, std::nullopt));
  bus.PublishEvent(Events::GameSceneBeingChanged("GameSceneFarm", "SceneSelector"));
  // The sink refers to the local vector, so it is removed before the assertion below, which could
  // leave the test early.
  engine::Trace::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["type"], "GlobalSettingsChanged");
  // An empty optional stays in the fields as a JSON null; its key is not left out.
  EXPECT_EQ(lines[0]["fields"], (nlohmann::json{{"FromSettings", true}, {"WhatHasChanged", nullptr}}));
  EXPECT_EQ(lines[1]["fields"]["IsGameScene"], true);
}

// The first argument is the new scene's name and is the one that decides: leaving "GameSceneFarm"
// for "SceneSelector" gives false. The comparison is case-sensitive, and "Game" alone is enough.
TEST(GameSceneBeingChanged, IsGameSceneWhenTheNewNameBeginsWithGame) {
  EXPECT_TRUE(Events::GameSceneBeingChanged("GameSceneFarm", "Menu").IsGameScene);
  EXPECT_TRUE(Events::GameSceneBeingChanged("Game", "Menu").IsGameScene);
  EXPECT_FALSE(Events::GameSceneBeingChanged("SceneSelector", "GameSceneFarm").IsGameScene);
  EXPECT_FALSE(Events::GameSceneBeingChanged("game", "Menu").IsGameScene);
}

// Components subscribe with `this`; a destroyed one is skipped even while its memory lives on.
class PingComponent : public engine::Component, public ISubscriber<Ping> {
 public:
  // Subscribing waits for Start() because a shared_ptr owns the component by then, which is not
  // yet so in its constructor.
  void Start() override { EventAggregator::Instance().SubscribeEvent(this); }
  void OnEventHandler(const Ping&) override {
    transform();  // touches engine state: would throw if a destroyed component were called
    ++calls;
  }
  int calls = 0;
};

class SubscribingInConstructor : public engine::Component, public ISubscriber<Ping> {
 public:
  SubscribingInConstructor() { EventAggregator::Instance().SubscribeEvent(this); }
  void OnEventHandler(const Ping&) override {}
};

class ComponentSubscriberTest : public testing_support::EngineTest {
 protected:
  // Publishes after the base teardown, so that components that went away with it no longer leave
  // entries for later counts.
  void TearDown() override {
    EngineTest::TearDown();
    EventAggregator::Instance().PublishEvent(Ping{});
  }
};

TEST_F(ComponentSubscriberTest, DestroyedComponentIsSkipped) {
  auto first = engine::GameObject::Create("First")->AddComponent<PingComponent>();
  auto second = engine::GameObject::Create("Second")->AddComponent<PingComponent>();
  // Start() runs in this frame; before it, neither component is subscribed.
  engine::Engine::RunFrame();
  EventAggregator::Instance().PublishEvent(Ping{});
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 1);

  // The local pointer keeps the component's memory alive, so its weak entry does not expire. The
  // bus has to skip it because it is destroyed, and the count staying at 1 shows that it does.
  engine::Destroy(first->gameObject());
  engine::Engine::RunFrame();
  ASSERT_TRUE(first->IsDestroyed());
  EXPECT_NO_THROW(EventAggregator::Instance().PublishEvent(Ping{}));
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 2);
}

TEST_F(ComponentSubscriberTest, SubscribingFromTheConstructorIsAClearError) {
  // While the constructor runs, no shared_ptr owns the object yet, not even under make_shared, so
  // the bus refuses it like any object without an owner.
  EXPECT_THROW(std::make_shared<SubscribingInConstructor>(), std::invalid_argument);
}

}  // namespace
