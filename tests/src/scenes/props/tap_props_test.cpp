/*
 * Taps scenery props and checks which animations and sounds follow. A test builds its prop by
 * hand, usually runs a frame so the components can start, then sends taps by instance id and reads
 * the recorded lines, whose order matters wherever What() is compared. Tests that loop over cases
 * clear the lines and destroy the prop on each pass, because the next prop has the same name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "props_fixture.hpp"
#include "src/core/behaviours/behaviour_anim_and_sound.hpp"
#include "src/scenes/props/background_animal.hpp"
#include "src/scenes/props/bush_controller.hpp"
#include "src/scenes/props/car_moving_static.hpp"
#include "src/scenes/props/flower_controller.hpp"
#include "src/scenes/props/flower_standing_controller.hpp"
#include "src/scenes/props/ski_controller.hpp"
#include "src/scenes/props/tree_swinging_controller.hpp"
#include "src/scenes/props/tree_with_sound_controller.hpp"

namespace {

using engine::GameObject;

class TapPropsTest : public props_fixture::PropsTest {
 protected:
  // Each call adds another behaviour and doesn't replace an earlier one, which is how a figure
  // gets two to choose from.
  static std::shared_ptr<BehaviourAnimAndSound> Shake(const std::shared_ptr<GameObject>& o, const std::string& clip,
                                                      const std::string& state = "Shake") {
    auto b = o->AddComponent<BehaviourAnimAndSound>();
    b->OnClickSound = Clip(clip);
    b->AnimationName = state;
    b->AnimationLengthInMsec = 600;
    return b;
  }
};

const struct Twin {
  const char* name;
  // The function wrapper lets one array hold lambdas that add different component types. Inside
  // them the word template is required, because the type of o depends on the generic parameter.
  std::function<void(const std::shared_ptr<GameObject>&)> add;
} kTwins[] = {
    {"BushController", [](const auto& o) { o->template AddComponent<BushController>(); }},
    {"SkiController", [](const auto& o) { o->template AddComponent<SkiController>(); }},
    {"TreeSwingingController", [](const auto& o) { o->template AddComponent<TreeSwingingController>(); }},
};

TEST_F(TapPropsTest, BushSkisAndSwingingTreeRunTheirAnimationOnceATap) {
  for (const auto& twin : kTwins) {
    lines.clear();
    auto o = Prop("Prop");
    Shake(o, "shaker");
    twin.add(o);
    RunFrames(1);
    Tap({Id(o)});
    Tap({Id(o)});  // while the first still runs: refused
    // 1500 ms outlasts the 600 ms animation, so the behaviour is free again. The swipe below is
    // therefore refused for being a swipe, not because something is still running.
    RunMs(1500);
    EXPECT_EQ(What(), (std::vector<std::string>{"Prop:Shake", "sound:audio/shaker", "Prop:Empty"})) << twin.name;
    Touch({Id(o)}, {Id(o)}, engine::TouchPhase::Ended, /*swipe=*/true);
    EXPECT_EQ(Count("Prop:Shake"), 1) << twin.name << ": a swipe is no tap";
    // Were the old prop left alive, it would keep listening and add lines under the same name; the
    // frame lets the destruction take effect.
    engine::Destroy(o);
    RunFrames(1);
  }
}

TEST_F(TapPropsTest, WithoutTheBehaviourATapDoesNothing) {
  auto o = Prop("Bare");
  // The controller is added without the behaviour it would run, and a tap must then pass without
  // an animation, a sound or a logged error.
  o->AddComponent<BushController>();
  RunFrames(1);
  Tap({Id(o)});
  RunFrames(5);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(logged.empty());
}

TEST_F(TapPropsTest, BackgroundFigureRunsItsOnlyBehaviourOrOnePickedAtRandom) {
  const struct {
    int behaviours;
    bool randomPlay;
    long runsOf20;  // -1: some, not all
  } cases[] = {{1, false, 20}, {1, true, 20}, {2, false, 0}, {2, true, -1}};
  // A single behaviour runs on each tap whatever the flag says. With two, nothing runs unless
  // random play is on.
  for (const auto& c : cases) {
    lines.clear();
    auto o = Prop("Figure");
    // Twenty taps a frame apart take about 333 ms at 60 frames a second, less than one 600 ms
    // animation. With the limit left on, taps after the first would be refused and the counts
    // could not reach 20.
    Shake(o, "shaker")->OnlyOneOnimationAtOnce = false;
    if (c.behaviours == 2) Shake(o, "boing", "Jump")->OnlyOneOnimationAtOnce = false;
    o->AddComponent<BackgroundAnimal>()->BehavioursRandomPlay = c.randomPlay;
    RunFrames(1);
    for (int i = 0; i < 20; ++i) {
      Tap({Id(o)});
      RunFrames(1);
    }
    const long jumps = Count("Figure:Jump");
    const long runs = Count("Figure:Shake") + jumps;
    const std::string label = std::to_string(c.behaviours) + (c.randomPlay ? " random" : " fixed");
    if (c.runsOf20 >= 0) {
      EXPECT_EQ(runs, c.runsOf20) << label;
    } else {
      // Each tap runs exactly one of the two, so the sum is still 20, and both must have been
      // picked at least once. With an even pick, 20 equal results in a row happen about once in
      // 500,000 runs.
      EXPECT_EQ(runs, 20) << label;
      EXPECT_GT(jumps, 0) << label;
      EXPECT_LT(jumps, 20) << label;
    }
    engine::Destroy(o);
    RunFrames(1);
  }
}

TEST_F(TapPropsTest, ParkedCarJumpsHonksAndSettles) {
  auto car = Prop("Car");
  car->AddComponent<CarMovingStatic>()->OnClickSound = Clip("honk");
  RunFrames(1);
  const double at = NowMs();
  Tap({Id(car)});
  RunMs(300);
  Tap({Id(car)});  // taps are not held off
  RunMs(2000);
  EXPECT_EQ(Count("Car:Jump"), 2);
  EXPECT_EQ(Count("sound:audio/honk"), 2);
  // The time is measured from the first tap to the first return to Empty, so the second tap at 300
  // ms must not delay it. The 40 ms leave room for a frame or two.
  EXPECT_NEAR(FirstAt("Car:Empty") - at, 1000, 40);
}

TEST_F(TapPropsTest, ACarDestroyedMidJumpEndsQuietly) {
  auto car = Prop("Car");
  car->AddComponent<CarMovingStatic>()->OnClickSound = Clip("honk");
  RunFrames(1);
  Tap({Id(car)});
  // Two frames leave the jump well short of its 1000 ms end. The wait below runs past that end,
  // when a car still alive would have returned to Empty.
  RunFrames(2);
  engine::Destroy(car);
  RunMs(1500);
  EXPECT_EQ(Count("Car:Empty"), 0);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(TapPropsTest, FlowerOpensAsOneOfItsKinds) {
  const auto rose = Picture("scenery/flower_rose"), tulip = Picture("scenery/flower_tulip");
  auto flower = GameObject::Create("Flower");
  auto head = GameObject::Create("Flower5");
  head->transform()->SetParent(flower->transform());
  auto renderer = head->AddComponent<engine::SpriteRenderer>();
  auto controller = flower->AddComponent<FlowerController>();
  controller->Flowers = {rose, tulip};
  controller->SetRandomFlower = true;
  RunFrames(1);
  // The pick is random, so either picture passes. The renderer was given none, so a match shows
  // that the controller set it.
  EXPECT_TRUE(renderer->GetSprite() == rose || renderer->GetSprite() == tulip);
}

TEST_F(TapPropsTest, StandingFlowerSoundsAsItOpensAndWhenTapped) {
  for (const bool withFlowers : {true, false}) {
    lines.clear();
    auto flower = GameObject::Create("Flower");
    flower->AddComponent<engine::BoxCollider2D>();
    auto head = GameObject::Create("FlowerHead");
    head->transform()->SetParent(flower->transform());
    auto renderer = head->AddComponent<engine::SpriteRenderer>();
    const auto own = Picture("scenery/flower_blossom");
    renderer->SetSprite(own);
    auto controller = flower->AddComponent<FlowerStandingController>();
    controller->OnShowSound = Clip("appear");
    controller->MainSound = Clip("sparkle");
    if (withFlowers) controller->Flowers = {Picture("scenery/flower_sunflower")};
    RunFrames(1);
    // With a list the head's picture is replaced; with an empty list the head keeps the one it
    // came with.
    EXPECT_EQ(renderer->GetSprite() == own, !withFlowers);
    Tap({Id(flower)});
    Tap({Id(flower)});
    // The first sound comes from the opening frame and the other two from the taps, which follow
    // each other without a pause and are both accepted.
    EXPECT_EQ(What(), (std::vector<std::string>{"sound:audio/appear", "sound:audio/sparkle", "sound:audio/sparkle"}));
    engine::Destroy(flower);
    RunFrames(1);
  }
}

TEST_F(TapPropsTest, TreePlaysItsMainSoundForThePhotoFrame) {
  auto tree = GameObject::Create("Tree");
  auto controller = tree->AddComponent<TreeWithSoundController>();
  controller->MainSound = Clip("bird");
  // Played before any frame has run, so it must not depend on the component having started. The
  // returned task stays open while the clip sounds, and the 100 ms added below allow for frame
  // timing.
  auto sound = controller->PlayMainSound();
  EXPECT_FALSE(sound.IsCompleted());
  RunMs(LengthMs("audio/bird") + 100);
  EXPECT_TRUE(sound.IsCompleted());
  EXPECT_EQ(Count("sound:audio/bird"), 1);
}

}  // namespace
