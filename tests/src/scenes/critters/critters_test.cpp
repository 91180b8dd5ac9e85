/*
 * Runs the chick, small animal, spider and flower controllers in a small scene and checks how each
 * answers touches. Build turns a JSON template into a live copy, Begin and Tap feed it fingers,
 * and RunFrames or RunMs moves the clock on. What a controller did is read from velocity, active
 * state and the recorded lines, which hold animator states and sounds in order. Those lines are
 * shared by the whole fixture, so a test that builds several objects clears them between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/critters/flower_with_bee_controller.hpp"
#include "src/scenes/critters/small_animal_controller.hpp"
#include "src/scenes/critters/small_chick_controller.hpp"
#include "src/scenes/critters/spider_controller.hpp"
#include "support/tap_fixture.hpp"

namespace {

// The frame length at 60 frames a second, about 16.7 ms; timings are allowed to be off by two of
// them, 33 ms.
constexpr double kFrameMs = 1000.0 / 60.0;

class CrittersTest : public testing_support::TapTest {
 protected:
  // The template is instantiated, not used itself, which is why the recorded names end in (Clone).
  // Lines from the starting frame are dropped, so a test counts only what happens after Build.
  std::shared_ptr<engine::GameObject> Build(const std::string& text) {
    auto made = engine::Instantiate(
        engine::SceneBuilder::ReadJson({{"objects", {nlohmann::json::parse(text)}}}, "test").front());
    RunFrames(1);  // starts
    lines.clear();
    return made;
  }
  std::shared_ptr<engine::GameObject> Chick() {
    return Build(R"({"name": "Chick", "components": [
        {"type": "SpriteRenderer"}, {"type": "Rigidbody2D", "GravityScale": 0},
        {"type": "Animator", "Controller": "anim/chick"},
        {"type": "SmallChickController", "MainSound": "audio/chick", "VelocityLeft": 0.5}]})");
  }
  static engine::Vector2 Velocity(const std::shared_ptr<engine::GameObject>& o) {
    return o->GetComponent<engine::Rigidbody2D>()->Velocity();
  }
  // A finger landing on the object (a touch begin), or its other phases.
  static void Begin(const std::shared_ptr<engine::GameObject>& o, bool swipe = false) {
    Touch({Id(o)}, {Id(o)}, engine::TouchPhase::Began, swipe);
  }
  // Steps frame by frame until the task is done. The cap of 1200 frames is 20 seconds, so a task
  // that never ends fails the checks that follow instead of hanging the run.
  template <class T>
  void RunUntil(const T& task, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) RunFrames(1);
  }
};

TEST_F(CrittersTest, AChickWalksLeftAndItsIdleActionsPauseThenRestoreItsSpeed) {
  struct Case {
    engine::Task<> (SmallChickController::*action)();
    std::vector<std::string> states;
    float speedDuring;  // of the walking speed
    double lastsMs;
  };
  // A factor of 0 means the chick stands still, and 0.8 slows it from -0.5 to -0.4 during the
  // jump. Each list of states ends in Walk, as the action hands the animator back to walking.
  const std::vector<Case> cases{
      {&SmallChickController::Eat, {"Eat", "Walk"}, 0, 1800},
      {&SmallChickController::Jump, {"Jump", "Walk"}, 0.8f, 1000},
      {&SmallChickController::Blink, {"Blink", "Empty", "Walk"}, 0, 3000},
  };
  for (const auto& c : cases) {
    auto chick = Chick();
    EXPECT_EQ(Velocity(chick).x, -0.5f);
    auto controller = chick->GetComponent<SmallChickController>();
    controller->SetEnabled(false);  // its own idle timer stays out of the way
    const double start = NowMs();
    auto action = (controller.get()->*c.action)();
    EXPECT_NEAR(Velocity(chick).x, -0.5f * c.speedDuring, 1e-5f);
    RunUntil(action);
    EXPECT_NEAR(NowMs() - start, c.lastsMs, 2 * kFrameMs);
    std::vector<std::string> states;
    for (const auto& what : What()) states.push_back(what.substr(what.find(':') + 1));
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(Velocity(chick).x, -0.5f) << "walks on at its old speed";
    engine::Destroy(chick);
    RunFrames(1);
    lines.clear();
  }
}

TEST_F(CrittersTest, AChickThatTurnsWalksRightAndTurnsBackLeftAtItsNextTurn) {
  auto chick = Chick();
  auto controller = chick->GetComponent<SmallChickController>();
  auto renderer = chick->GetComponent<engine::SpriteRenderer>();
  // Turning takes no time, so its task is complete on return, unlike the timed actions above.
  EXPECT_TRUE(controller->ChangeDirection().IsCompleted());
  EXPECT_EQ(Velocity(chick).x, 0.5f);
  EXPECT_TRUE(renderer->FlipX());
  auto jump = controller->Jump();
  EXPECT_NEAR(Velocity(chick).x, 0.4f, 1e-5f) << "the jump slows it the way it goes";
  RunUntil(jump);
  EXPECT_EQ(Velocity(chick).x, 0.5f);
  (void)controller->ChangeDirection();
  EXPECT_EQ(Velocity(chick).x, -0.5f);
  EXPECT_FALSE(renderer->FlipX());
}

TEST_F(CrittersTest, ATouchedChickHopsUnlessBusyWhenItOnlyCheeps) {
  auto chick = Chick();
  Touch({Id(chick)}, {Id(chick)}, engine::TouchPhase::Ended);
  Begin(chick, true);
  EXPECT_TRUE(lines.empty()) << "a touch end or a swipe does nothing";

  Begin(chick);
  EXPECT_EQ(What(), (std::vector<std::string>{"sound:audio/chick", "Chick(Clone):Jump"}));
  EXPECT_NEAR(Velocity(chick).x, -0.4f, 1e-5f);
  // 300 ms falls inside the 1000 ms hop; the 800 ms further on bring it to 1100 ms, when the speed
  // is back.
  RunMs(300);
  Begin(chick);  // during its hop
  EXPECT_EQ(Count("sound:audio/chick"), 2);
  EXPECT_EQ(Count("Chick(Clone):Jump"), 1);
  RunMs(800);
  EXPECT_EQ(Velocity(chick).x, -0.5f);

  // Left alone, it soon starts an idle action that holds it (a turn is over at once).
  const std::size_t seenBefore = lines.size();
  const auto holding = [&] {
    // Starts at the lines seen so far, so the hop from the first touch does not count as an idle
    // action.
    for (std::size_t i = seenBefore; i < lines.size(); ++i)
      if (lines[i].what == "Chick(Clone):Eat" || lines[i].what == "Chick(Clone):Jump" ||
          lines[i].what == "Chick(Clone):Blink")
        return true;
    return false;
  };
  for (int i = 0; i < 60 * 60 && !holding(); ++i) RunFrames(1);
  ASSERT_TRUE(holding());
  // Taken now because the idle action may itself be a jump, which has already been counted.
  const auto jumps = Count("Chick(Clone):Jump");
  const auto velocity = Velocity(chick);
  Begin(chick);  // during the idle action
  EXPECT_EQ(Count("sound:audio/chick"), 3);
  EXPECT_EQ(Count("Chick(Clone):Jump"), jumps);
  EXPECT_EQ(Velocity(chick).x, velocity.x);
}

TEST_F(CrittersTest, AChickGoneDuringAnActionIsLeftAlone) {
  auto chick = Chick();
  auto eating = chick->GetComponent<SmallChickController>()->Eat();
  RunMs(300);
  // Eat lasts 1800 ms, so at 300 ms its task is still waiting when the chick goes. The 2000 ms
  // that follow carry the clock past its end, where it must neither throw nor ask for Walk.
  engine::Destroy(chick);
  RunFrames(1);
  chick.reset();
  RunMs(2000);
  EXPECT_TRUE(eating.IsCompleted());
  EXPECT_NO_THROW(eating.Result());
  EXPECT_EQ(Count("Chick(Clone):Walk"), 0);
}

// The judgement on swipes: the animal answers as the finger lands, before any gesture is a
// swipe, so a touch that goes on to become a swipe has turned it already.
TEST_F(CrittersTest, ASmallAnimalTurnsOnATouchBeginAndLeavesOutOfView) {
  auto animal = Build(R"({"name": "Mouse", "scale": [0.3, 0.3, 1], "components": [
      {"type": "SpriteRenderer"}, {"type": "Rigidbody2D", "GravityScale": 0},
      {"type": "Animator", "Controller": "anim/critter"}, {"type": "Destroyable"},
      {"type": "SmallAnimalController", "PopSound": "audio/pop", "OnClickSound": "audio/squeak"}]})");
  EXPECT_EQ(Velocity(animal).x, -0.5f);
  Begin(animal, true);
  Touch({Id(animal)}, {Id(animal)}, engine::TouchPhase::Ended);
  EXPECT_EQ(Velocity(animal).x, -0.5f) << "swipes and touch ends are not for it";
  Begin(animal);
  EXPECT_EQ(Velocity(animal).x, 0.5f);
  // This animal mirrors itself by the sign of its x scale, keeping the size 0.3, where the chick
  // flips its renderer.
  EXPECT_FLOAT_EQ(animal->transform()->LocalScale().x, -0.3f) << "mirrored";
  EXPECT_EQ(What(), (std::vector<std::string>{"sound:audio/squeak"}));
  Begin(animal);
  EXPECT_EQ(Velocity(animal).x, -0.5f);
  EXPECT_FLOAT_EQ(animal->transform()->LocalScale().x, 0.3f);

  // Called directly, in place of moving the animal out of a camera's view.
  animal->GetComponent<SmallAnimalController>()->OnBecameInvisible();
  RunFrames(1);
  EXPECT_TRUE(animal->IsDestroyed());
}

TEST_F(CrittersTest, TheSpiderDancesOnceAtATimeForTheLongerOf1800MsAndItsClip) {
  for (const std::string clip : {"audio/spider", "audio/rain"}) {
    SCOPED_TRACE(clip);
    auto spider = Build(R"({"name": "Spider", "components": [
        {"type": "Animator", "Controller": "anim/spider"}, {"type": "SpiderController"}]})");
    auto controller = spider->GetComponent<SpiderController>();
    controller->OnClickSound = engine::AudioClip::LoadAsset(clip);
    const double start = NowMs();
    Tap({Id(spider)});
    RunMs(900);
    Tap({Id(spider)});
    EXPECT_EQ(What(), (std::vector<std::string>{"Spider(Clone):Main", "sound:" + clip}));
    auto probe = controller->MainAnimationAsync();
    EXPECT_TRUE(probe.IsCompleted()) << "busy: refused at once";
    // The animation ends at 1800 ms, but a longer clip keeps the spider busy until the sound is
    // over.
    const double busyMs = std::max(1800.0, LengthMs(clip));
    // Stops three frames, 50 ms, short of the end. With a clip under 1800 ms, about 900 ms have
    // passed, so 850 more lead to a tap at 1750; the six frames after it reach 1850, when a tap
    // counts again.
    RunMs(busyMs - (NowMs() - start) - 3 * kFrameMs);
    Tap({Id(spider)});
    EXPECT_EQ(Count("Spider(Clone):Main"), 1) << "still busy just before the end";
    RunMs(6 * kFrameMs);
    EXPECT_NEAR(FirstAt("Spider(Clone):Empty") - start, 1800, 2 * kFrameMs);
    Tap({Id(spider)});
    EXPECT_EQ(Count("Spider(Clone):Main"), 2);
    RunMs(busyMs + 100);
    engine::Destroy(spider);
    RunFrames(1);
    lines.clear();
  }
}

TEST_F(CrittersTest, TheFlowerKeepsItsBeeInUntilTapped) {
  auto flower = Build(R"({"name": "Flower", "components": [
      {"type": "FlowerWithBeeController", "Bee": "Flower/Bee"}],
    "children": [{"name": "Bee", "components": [{"type": "Rigidbody2D", "GravityScale": 0}, {"type": "RandomMovement"}]}]})");
  auto bee = flower->transform()->Find("Bee")->gameObject();
  EXPECT_FALSE(bee->ActiveSelf());
  Touch({Id(flower)}, {Id(flower)}, engine::TouchPhase::Began);
  EXPECT_FALSE(bee->ActiveSelf()) << "a finger landing is not yet a tap";
  // Tapping the bee does not let it out; the tap has to name the flower.
  Tap({Id(bee)});
  EXPECT_FALSE(bee->ActiveSelf());
  Tap({Id(flower)});
  EXPECT_TRUE(bee->ActiveSelf());
}

}  // namespace
