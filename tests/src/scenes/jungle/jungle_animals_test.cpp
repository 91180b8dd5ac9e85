/*
 * Tests the action sequences of the elephant, crocodile and giraffe: which sounds and animation
 * states they start, in what order and when. Each animal is described in JSON with the child
 * objects its controller looks up, and built through the scene builder. A test then either taps
 * it, which runs the full tap sequence, or calls an entry of Actions directly and follows the
 * returned task. Results are read from the recorded trace lines, where states carry the object's
 * path and sounds the clip's name, and from particles and bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "jungle_fixture.hpp"
#include "src/scenes/jungle/elephant_controller.hpp"
#include "src/scenes/jungle/jungle_crocodile_controller.hpp"
#include "src/scenes/jungle/junlge_girrafe_controller.hpp"

namespace {

using jungle_test::kFrameMs;

// The bubbles do not play on awake, so seeing them play means the talk started them. Their nesting
// must match the path used in Bubbles.
nlohmann::json Elephant() {
  return nlohmann::json::parse(R"({"name": "Elephant", "components": [
      {"type": "Animator", "Controller": "anim/jungle_animal"},
      {"type": "ElephantController", "Talks": {"AudioFileName": "elephant"}, "MainSound": "audio/elephant"}],
    "children": [{"name": "FX_BubbleParticle", "children": [
      {"name": "Bubbles", "components": [{"type": "ParticleSystem", "PlayOnAwake": false}]}]}]})");
}

// The three click sounds are different clips, so the trace tells which sequence played which.
nlohmann::json Crocodile() {
  return nlohmann::json::parse(R"({"name": "Crocodile", "components": [
      {"type": "Animator", "Controller": "anim/jungle_animal"},
      {"type": "JungleCrocodileController", "Talks": {"AudioFileName": "crocodile"},
       "OnClickSound1": "audio/eating", "OnClickSound2": "audio/bird", "OnClickSound3": "audio/crocodile"}],
    "children": [{"name": "BirdSmall", "components": [{"type": "Animator", "Controller": "anim/jungle_bird"}]}]})");
}

// "Solver" names the body to push by its path from the giraffe. Gravity is off, so any velocity
// the body gets comes from the push.
nlohmann::json Giraffe() {
  return nlohmann::json::parse(R"({"name": "Giraffe", "components": [
      {"type": "Animator", "Controller": "anim/jungle_animal"},
      {"type": "JunlgeGirrafeController", "Talks": {"AudioFileName": "giraffe"}, "MainSound": "audio/boing",
       "Solver": "Giraffe/Body"}],
    "children": [{"name": "Body", "components": [
      {"type": "Rigidbody2D", "GravityScale": 0}, {"type": "BoxCollider2D", "Size": [1, 1]}]}]})");
}

class JungleAnimalsTest : public jungle_test::JungleTest {
 protected:
  std::shared_ptr<engine::ParticleSystem> Bubbles(const std::shared_ptr<engine::GameObject>& elephant) {
    return elephant->transform()
        ->Find("FX_BubbleParticle/Bubbles")
        ->gameObject()
        ->GetComponent<engine::ParticleSystem>();
  }
};

TEST_F(JungleAnimalsTest, TheElephantBlowsBubblesFrom300MsUntilItsTrumpetEnds) {
  auto elephant = Build(Elephant());
  auto controller = elephant->GetComponent<ElephantController>();
  ASSERT_EQ(controller->Actions.size(), 1u);
  const double start = NowMs();
  // Calling the action runs it up to its first wait, so the sound and the state are in the trace
  // before a single frame has passed.
  auto talk = controller->Actions[0]();
  EXPECT_EQ(What(), (std::vector<std::string>{"sound:audio/elephant", "Elephant(Clone):Talking"}));
  RunMs(250);
  EXPECT_FALSE(Bubbles(elephant)->IsPlaying()) << "not before 300 ms";
  // 350 ms after the start, so the two checks bracket the 300 ms mark.
  RunMs(100);
  EXPECT_TRUE(Bubbles(elephant)->IsPlaying());
  RunUntil(talk);
  EXPECT_FALSE(Bubbles(elephant)->IsPlaying());
  // The talk ends with the later of the 300 ms mark and the clip: a clip of 2000 ms would put
  // "Main" at 2000 ms, one of 200 ms at 300 ms.
  EXPECT_NEAR(FirstAt("Elephant(Clone):Main") - start, std::max(300.0, LengthMs("audio/elephant")), 3 * kFrameMs);
}

TEST_F(JungleAnimalsTest, ATapOnTheElephantSaysItsNameThenTrumpetsTwice) {
  auto elephant = Build(Elephant());
  Tap({Id(elephant)});
  // Leaves room for the spoken name, the trumpet of the tap sequence and the action's own trumpet,
  // one after the other.
  RunMs(12000);
  const auto seen = What();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "sound:Talks/elephant_english");
  EXPECT_EQ(Count("sound:audio/elephant"), 2) << "one from the tap sequence, one from the action";
  EXPECT_EQ(Count("Elephant(Clone):Talking"), 1);
  EXPECT_EQ(Count("Elephant(Clone):Main"), 1);
}

TEST_F(JungleAnimalsTest, OverlappingElephantTalksShareTheBubblesAndTheFirstEndStopsThem) {
  auto elephant = Build(Elephant());
  auto controller = elephant->GetComponent<ElephantController>();
  auto first = controller->Actions[0]();
  // The second talk starts 500 ms into the first, so it is still running when the first one ends.
  RunMs(500);
  auto second = controller->Actions[0]();
  EXPECT_EQ(Count("Elephant(Clone):Talking"), 2) << "no running guard: the second talk starts at once";
  RunUntil(first);
  EXPECT_FALSE(Bubbles(elephant)->IsPlaying()) << "the first clip's end stops the shared bubbles";
  EXPECT_FALSE(second.IsCompleted());
  RunUntil(second);
  EXPECT_EQ(Count("Elephant(Clone):Main"), 2);
}

TEST_F(JungleAnimalsTest, CrocodileTapsAlternateToothCleaningAndTalkEvenWhileOneRuns) {
  auto crocodile = Build(Crocodile());
  for (int tap = 0; tap < 3; ++tap) {
    Tap({Id(crocodile)});
    // The taps fall at 0, 400 and 800 ms, well before the crocodile closes its mouth in either
    // sequence.
    RunMs(400);  // each tap comes while the sequence before it still runs
  }
  std::vector<std::string> bird;
  // "FlyDown" opens the tooth cleaning and "FlyAbove" the talk, so these two states alone show
  // which sequence each tap started.
  for (const auto& what : What())
    if (what == "Crocodile(Clone)/BirdSmall:FlyDown" || what == "Crocodile(Clone)/BirdSmall:FlyAbove")
      bird.push_back(what);
  EXPECT_EQ(bird, (std::vector<std::string>{"Crocodile(Clone)/BirdSmall:FlyDown", "Crocodile(Clone)/BirdSmall:FlyAbove",
                                            "Crocodile(Clone)/BirdSmall:FlyDown"}));
  RunMs(15000);
}

TEST_F(JungleAnimalsTest, CrocodileSequencesPlayTheirStepsOnTime) {
  const std::string bird = "Crocodile(Clone)/BirdSmall:";
  const std::string croc = "Crocodile(Clone):";
  // The steps after the meal shift with this clip. If it lasted 1000 ms, the bird would fly up at
  // 2300 ms and both animators would return to "Empty" at 3500 ms.
  const double eat = LengthMs("audio/eating");
  struct Step {
    std::string what;
    double atMs;
  };
  struct Case {
    bool cleaning;
    std::vector<Step> steps;
    std::string keptClip;  // waited for at the end
  };
  const std::vector<Case> cases{
      {true,
       {{bird + "FlyDown", 0},
        {"sound:audio/bird", 0},
        {croc + "Open", 0},
        {bird + "Eat", 1300},
        {"sound:audio/eating", 1300},
        {bird + "FlyUp", 1300 + eat},
        {croc + "Close", 1300 + eat},
        {bird + "Empty", 2500 + eat},
        {croc + "Empty", 2500 + eat}},
       "audio/bird"},
      {false,
       {{bird + "FlyAbove", 0},
        {"sound:audio/crocodile", 0},
        {croc + "Open", 0},
        {croc + "Close", 2300},
        {bird + "Empty", 3500},
        {croc + "Empty", 3500}},
       "audio/crocodile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cleaning ? "tooth cleaning" : "talk");
    auto crocodile = Build(Crocodile());
    auto controller = crocodile->GetComponent<JungleCrocodileController>();
    const double start = NowMs();
    auto run = c.cleaning ? controller->PlayBirdCleaningTooths() : controller->Talk();
    RunUntil(run);
    // A fatal check, because the loop below indexes the steps by the position of the trace line.
    ASSERT_EQ(lines.size(), c.steps.size()) << testing::PrintToString(What());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].what, c.steps[i].what);
      EXPECT_NEAR(lines[i].atMs - start, c.steps[i].atMs, 3 * kFrameMs) << lines[i].what;
    }
    // The task ends only when both the last step and the kept clip are over. With a last step at
    // 3500 ms and a clip of 5000 ms, it would end at 5000 ms.
    EXPECT_NEAR(NowMs() - start, std::max(c.steps.back().atMs, LengthMs(c.keptClip)), 4 * kFrameMs);
    engine::Destroy(crocodile);
    RunFrames(1);
  }
}

TEST_F(JungleAnimalsTest, EveryGiraffeTapPushesItsBodyOnceAndStartsItsSoundTwice) {
  auto giraffe = Build(Giraffe());
  auto controller = giraffe->GetComponent<JunlgeGirrafeController>();
  ASSERT_EQ(controller->Actions.size(), 1u) << "the action list is there from creation";
  auto body = giraffe->transform()->Find("Body")->gameObject()->GetComponent<engine::Rigidbody2D>();
  Tap({Id(giraffe)});
  // Gives the physics a few frames to turn the push into velocity.
  RunFrames(3);
  const float afterOne = body->Velocity().x;
  EXPECT_GT(afterOne, 0) << "pushed to the right";
  EXPECT_EQ(body->Velocity().y, 0);
  Tap({Id(giraffe)});  // while it still swings
  RunFrames(3);
  // The body still moves from the first push, so a second one that adds to it clearly exceeds one
  // push, while one that merely replaced it would not reach 1.5 times.
  EXPECT_GT(body->Velocity().x, afterOne * 1.5f) << "a second push on top of the first";
  // Two starts for each of the two taps.
  EXPECT_EQ(Count("sound:audio/boing"), 4);
  RunMs(6000);
  EXPECT_EQ(Count("sound:Talks/giraffe_english"), 1) << "the name after the action, once: it spoke last";
}

TEST_F(JungleAnimalsTest, AGiraffeWithoutASolverBodyFailsItsActionNamingIt) {
  auto giraffe = Build(nlohmann::json::parse(R"({"name": "Giraffe", "components": [
      {"type": "Animator", "Controller": "anim/jungle_animal"},
      {"type": "JunlgeGirrafeController", "MainSound": "audio/boing"}]})"));
  // The failure is stored in the task, which is already complete, and is thrown only when Result
  // is called.
  auto bounce = giraffe->GetComponent<JunlgeGirrafeController>()->Actions[0]();
  ASSERT_TRUE(bounce.IsCompleted());
  EXPECT_THROW(bounce.Result(), std::runtime_error);
}

// A sequence whose animal was destroyed meanwhile ends at its next step and touches nothing.
TEST_F(JungleAnimalsTest, AnAnimalDestroyedMidSequenceEndsItWithoutPlayingOn) {
  struct Case {
    nlohmann::json object;
    std::string lastSeen;
  };
  for (const auto& c : {Case{Elephant(), "Elephant(Clone):Talking"}, Case{Crocodile(), "Crocodile(Clone):Open"}}) {
    auto animal = Build(c.object);
    // Looked up through the common base class, so one loop serves both animals.
    auto action = animal->GetComponent<EntityBaseP5>()->Actions[0]();
    // Stops inside the first wait: the elephant's bubbles are due at 300 ms and the crocodile's
    // next step no sooner than 1300 ms. The last state seen is therefore known.
    RunMs(200);
    engine::Destroy(animal);
    RunFrames(1);
    // Drops the test's own reference too, so that it does not keep the destroyed object alive for
    // the running sequence.
    animal.reset();
    RunMs(6000);
    ASSERT_TRUE(action.IsCompleted());
    EXPECT_THROW(action.Result(), engine::MissingReferenceError);
    EXPECT_EQ(What().back(), c.lastSeen);
    lines.clear();
  }
}

}  // namespace
