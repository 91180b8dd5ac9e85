/*
 * Covers the animals that change place: the dog's run, the ball's jumps, ducks and pigs that turn
 * at tagged walls, and the main animal that follows a dragged world. Each test builds its objects
 * from JSON, starts an action or hands over a touch, runs the clock for a set time and reads
 * velocity, position and recorded states. Touch calls the dispatcher's event directly, so these
 * tests need no camera or screen. The last test gives objects too few references and expects a
 * single warning from each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "characters_fixture.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/characters/ball_controller_p5.hpp"
#include "src/scenes/characters/dog_controller.hpp"
#include "src/scenes/characters/duck_small_controller.hpp"
#include "src/scenes/characters/main_animal.hpp"
#include "src/scenes/characters/pig_in_mud_controller.hpp"
#include "src/scenes/characters/pig_small_controller.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

namespace {

using characters_test::CharactersTest;
using nlohmann::json;

// A kinematic body is moved by its velocity alone, neither pulled by gravity nor pushed back by
// what it meets.
const json kKinematic = {{"type", "Rigidbody2D"}, {"BodyType", "Kinematic"}};
// Triggers report an overlap without blocking, so an animal that turns at a wall does so through
// its own code.
const json kTriggerBox = {{"type", "BoxCollider2D"}, {"IsTrigger", true}, {"Size", {1, 1}}};

json Wall(const std::string& name, float x, float y, const std::string& tag) {
  json components = json::array({kTriggerBox});
  // An empty tag leaves the component out altogether, which makes a wall that no animal should
  // react to.
  if (!tag.empty()) components.push_back({{"type", "Taggable"}, {"Tags", {tag}}});
  return {{"name", name}, {"position", {x, y, 0}}, {"components", components}};
}

std::int32_t Id(const engine::GameObject& o) { return static_cast<std::int32_t>(o.transform()->GetInstanceID()); }

// A gesture that began over `start`, as the touch dispatcher hands it to every handler.
void Touch(std::vector<std::int32_t> start, engine::TouchPhase phase = engine::TouchPhase::Ended, bool swipe = false) {
  // The gesture starts and ends over the same objects. The end list takes the vector by move, so
  // the start list must be copied first.
  TouchInfo info(0);
  info.Phase = phase;
  info.IsSwipe = swipe;
  info.StartInstancesIds = start;
  info.EndInstancesIds = std::move(start);
  TouchInspector::OnTouch.Invoke(info);
}

class MovingAnimalsTest : public CharactersTest {
 protected:
  void RunMs(double ms) {
    // Runs whole frames until the time is reached, so it can overshoot by up to one frame.
    const double until = Now() + ms;
    while (Now() < until) RunFrames(1);
  }
  std::vector<std::string> StatesOf(const std::string& path) const {
    std::vector<std::string> out;
    // State names contain no slash while clip names do ("audio/dog"), and information lines carry
    // no object path, so states of this one object remain.
    for (const auto& s : seen)
      if (s.object == path && s.what.find('/') == std::string::npos) out.push_back(s.what);
    return out;
  }
  long Count(const std::string& what) const {
    return std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.what == what; });
  }
};

TEST_F(MovingAnimalsTest, TheDogRunsOutAndBackBarkingAndFacesItsFirstWayAgain) {
  auto dog = Build("Dog", {{{"type", "DogController"}, {"MainSound", "audio/dog"}}, kKinematic})
                 ->GetComponent<DogController>();
  ASSERT_EQ(dog->Actions.size(), 3u) << "a dog with a body also runs";
  const auto body = dog->GetComponent<engine::Rigidbody2D>();
  const auto startX = dog->transform()->Position().x;
  const auto facing = dog->transform()->Right();
  // The start's own entries are dropped, so the list of states checked at the end begins with the
  // run.
  seen.clear();
  const double start = Now();
  auto run = dog->Actions[2]();
  // Each way takes 800 ms. This point at 400 ms lies in the middle of the way out, and the next,
  // at 1200 ms, in the middle of the way back.
  RunMs(400);
  EXPECT_FLOAT_EQ(body->Velocity().x, -5) << "out to the left first";
  EXPECT_LT(dog->transform()->Right().x, 0) << "turned to face the way it runs";
  RunMs(800);
  EXPECT_FLOAT_EQ(body->Velocity().x, 5) << "and back";
  RunUntil(run);
  EXPECT_EQ(body->Velocity().x, 0);
  EXPECT_NEAR(dog->transform()->Right().x, facing.x, 1e-4);
  // At speed 5 for 800 ms the dog goes 4 units out and 4 back; the margin covers a way that is a
  // frame or so longer than the other.
  EXPECT_NEAR(dog->transform()->Position().x, startX, 0.2) << "the same time each way at the same speed";
  EXPECT_NEAR(Now() - start, 1600, 40);
  std::vector<double> barks;
  for (const auto& s : seen)
    if (s.what == "audio/dog") barks.push_back(s.atMs - start);
  ASSERT_EQ(barks.size(), 2u);
  // The barks come 300 ms into each way: 300 and 800 + 300 = 1100.
  EXPECT_NEAR(barks[0], 300, 20);
  EXPECT_NEAR(barks[1], 1100, 20);
  EXPECT_EQ(StatesOf("Dog(Clone)"), (std::vector<std::string>{"Walking", "Walking", "Main"}));
}

TEST_F(MovingAnimalsTest, ADogTakenAwayWhileRunningEndsItsRunWithAClearError) {
  auto dog = Build("Dog", {{{"type", "DogController"}, {"MainSound", "audio/dog"}}, kKinematic})
                 ->GetComponent<DogController>();
  auto run = dog->Actions[2]();
  // At 500 ms the dog is still on its way out, so the run is waiting when its object goes.
  RunMs(500);
  engine::Destroy(dog->gameObject());
  dog.reset();
  // Takes the clock to 2500 ms, past the 1600 ms of a full run, so the task has had time to notice
  // the loss and end.
  RunMs(2000);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_THROW(run.Result(), engine::MissingReferenceError);
}

// Up, toward world x = 0 (a ball at exactly 0 goes right), and again in mid-air.
TEST_F(MovingAnimalsTest, EveryJumpPushesTheBallUpAndTowardTheMiddle) {
  for (const float x : {2.0f, -2.0f, 0.0f}) {
    SCOPED_TRACE(x);
    const json ball = {{"type", "BallControllerP5"}, {"MainSound", "audio/boing"}};
    // Without gravity the velocity read after a jump comes from the kicks alone, and two of them
    // can be compared.
    const json body = {{"type", "Rigidbody2D"}, {"GravityScale", 0}};
    const json circle = {{"type", "CircleCollider2D"}, {"Radius", 0.5}};
    auto made = Build("Ball", {circle, body, ball}, json::array(), {x, 0, 0});
    auto controller = made->GetComponent<BallControllerP5>();
    const auto rb = made->GetComponent<engine::Rigidbody2D>();
    controller->Jump().Forget();
    RunFrames(2);
    const auto first = rb->Velocity();
    EXPECT_GT(first.y, 0);
    // At x = 2 both sides are false, a push to the left; at -2 and at 0 both are true, a push to
    // the right.
    EXPECT_EQ(first.x > 0, x <= 0) << first.x;
    controller->Jump().Forget();
    RunFrames(2);
    // An equal second kick gives about twice the first speed and an ignored one about the same, so
    // 1.5 lies between the two.
    EXPECT_GT(rb->Velocity().y, first.y * 1.5f) << "no guard: a second kick adds to the first";
    EXPECT_NE(rb->AngularVelocity(), 0);
    engine::Destroy(made);
    RunFrames(1);
  }
}

TEST_F(MovingAnimalsTest, DucksWalkLeftForGoodAndTurnOnlyAtADuckWall) {
  const json duck = {{"type", "DuckSmallController"}, {"MainSound", "audio/duck"}};
  auto duckAt = [&](const std::string& name, float y) {
    return json{{"name", name},
                {"position", {0, y, 0}},
                {"components", {{{"type", "SpriteRenderer"}}, kTriggerBox, kKinematic, duck}}};
  };
  // Each duck has a wall two units to its left at its own height. The rows are 5 apart, so a duck
  // cannot touch the other's wall.
  auto flock = Build("Ducks", {{{"type", "DucksController"}}},
                     {duckAt("Duck A", 0), duckAt("Duck B", 5), Wall("Duck Wall", -2, 0, "duckCollider"),
                      Wall("Plain Wall", -2, 5, "")});
  auto a = flock->transform()->Find("Duck A")->gameObject();
  auto b = flock->transform()->Find("Duck B")->gameObject();
  RunFrames(2);
  EXPECT_FLOAT_EQ(a->GetComponent<engine::Rigidbody2D>()->Velocity().x, -0.5f);
  // Half a unit of duck and half a unit of wall leave a gap of 1 between them, which takes 2 s at
  // speed 0.5. After 4 s the first duck has long met its wall, and the second stands in the middle
  // of the plain one.
  RunMs(4000);
  EXPECT_FLOAT_EQ(a->GetComponent<engine::Rigidbody2D>()->Velocity().x, 0.5f) << "turned at the duck wall";
  EXPECT_TRUE(a->GetComponent<engine::SpriteRenderer>()->FlipX());
  EXPECT_FLOAT_EQ(b->GetComponent<engine::Rigidbody2D>()->Velocity().x, -0.5f) << "walked through the plain one";
  EXPECT_FALSE(b->GetComponent<engine::SpriteRenderer>()->FlipX());
}

TEST_F(MovingAnimalsTest, ALyingSmallPigThatMeetsAPenWallTurnsAndTrotsOffUntilItStops) {
  auto pig = Build("Pig", {{{"type", "SpriteRenderer"}},
                           kTriggerBox,
                           kKinematic,
                           {{"type", "PigSmallController"}, {"MainSound", "audio/pig"}}})
                 ->GetComponent<PigSmallController>();
  const auto body = pig->GetComponent<engine::Rigidbody2D>();
  // The small pig lies for 2200 ms, so after the 500 ms below it is still lying when the wall
  // appears.
  auto lying = pig->Actions[0]();
  RunMs(500);
  EXPECT_EQ(body->Velocity().x, 0);
  // No position is given, so the wall appears right on top of the pig and the triggers overlap at
  // once.
  Build("Pen Wall", {kTriggerBox, {{"type", "Taggable"}, {"Tags", {"pigCollider"}}}});
  RunFrames(2);
  EXPECT_FLOAT_EQ(body->Velocity().x, 3) << "the way it was not facing, at its trotting speed";
  EXPECT_TRUE(pig->GetComponent<engine::SpriteRenderer>()->FlipX());
  // The overlap lasts longer than one frame, yet the meeting must be handled once; a second turn
  // would send the pig back into the wall.
  EXPECT_EQ(Count("log Col"), 1);
  RunUntil(lying);
  EXPECT_EQ(body->Velocity().x, 0) << "the end of the lying stops it";
}

// Which pig of the mud group a touch reaches; the pigs answer no taps of their own here.
TEST_F(MovingAnimalsTest, TheMudSendsEachTouchToAtMostOnePig) {
  enum class Reached { Big, Small, None };
  struct Case {
    const char* what;
    bool big, small, mud;
    engine::TouchPhase phase;
    bool swipe;
    Reached reached;
  };
  // A touch on the big pig without the small one goes to the big pig, with or without mud beneath.
  // Otherwise the mud has to be touched, and the small pig answers. Swipes and touches that have
  // not ended reach neither.
  const Case cases[] = {
      {.what = "the big pig alone",
       .big = true,
       .small = false,
       .mud = false,
       .phase = engine::TouchPhase::Ended,
       .swipe = false,
       .reached = Reached::Big},
      {.what = "the big pig over the mud",
       .big = true,
       .small = false,
       .mud = true,
       .phase = engine::TouchPhase::Ended,
       .swipe = false,
       .reached = Reached::Big},
      {.what = "both pigs over the mud",
       .big = true,
       .small = true,
       .mud = true,
       .phase = engine::TouchPhase::Ended,
       .swipe = false,
       .reached = Reached::Small},
      {.what = "both pigs off the mud",
       .big = true,
       .small = true,
       .mud = false,
       .phase = engine::TouchPhase::Ended,
       .swipe = false,
       .reached = Reached::None},
      {.what = "the mud",
       .big = false,
       .small = false,
       .mud = true,
       .phase = engine::TouchPhase::Ended,
       .swipe = false,
       .reached = Reached::Small},
      {.what = "a swipe from the big pig",
       .big = true,
       .small = false,
       .mud = true,
       .phase = engine::TouchPhase::Ended,
       .swipe = true,
       .reached = Reached::None},
      {.what = "the big pig's touch beginning",
       .big = true,
       .small = false,
       .mud = true,
       .phase = engine::TouchPhase::Began,
       .swipe = false,
       .reached = Reached::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pig brings an animator, since Build gives one to the mud object alone and without it no
    // state would be recorded for a pig.
    auto pigAt = [](const std::string& name, const std::string& type) {
      return json{{"name", name},
                  {"components",
                   {kKinematic,
                    {{"type", type}, {"MainSound", "audio/pig"}, {"HandlesOwnTaps", false}},
                    {{"type", "Animator"}, {"Controller", "anim/character"}}}}};
    };
    auto mud =
        Build("Mud", {{{"type", "PigInMudController"}, {"PigSmall", "Mud/Pig Small"}, {"PigBig", "Mud/Pig Big"}}},
              {pigAt("Pig Big", "PigBigController"), pigAt("Pig Small", "PigSmallController")});
    const auto& big = *mud->transform()->Find("Pig Big")->gameObject();
    const auto& small = *mud->transform()->Find("Pig Small")->gameObject();
    seen.clear();
    std::vector<std::int32_t> start;
    if (c.big) start.push_back(Id(big));
    if (c.small) start.push_back(Id(small));
    if (c.mud) start.push_back(Id(*mud));
    // The list of ids stands in for what lies under the finger, so the pigs need no colliders or
    // positions here.
    Touch(start, c.phase, c.swipe);
    RunMs(100);
    // A pig counts as reached when any state is recorded on its path; 100 ms is enough because a
    // pig's action sets its state as it begins.
    const bool bigRan = !StatesOf("Mud(Clone)/Pig Big").empty(), smallRan = !StatesOf("Mud(Clone)/Pig Small").empty();
    EXPECT_EQ(bigRan, c.reached == Reached::Big);
    EXPECT_EQ(smallRan, c.reached == Reached::Small);
    engine::Destroy(mud);
    // Longer than the big pig's lying of 4500 ms, the longest action here, so nothing is left
    // running in the next case.
    RunMs(5000);
  }
}

TEST_F(MovingAnimalsTest, TheAddOnKeepsItsPigFromRunningAndAnswersATapWithoutTheFarmyardClip) {
  auto pig = Build("Pig", {{{"type", "PigSmallController"}, {"MainSound", "audio/pig"}, {"HandlesOwnTaps", false}},
                           {{"type", "PisSmallControllerAddOn"}}})
                 ->GetComponent<PigSmallController>();
  // Without the add-on this pig has three actions, the last of them "Walking"; two remain once it
  // is taken away.
  ASSERT_EQ(pig->Actions.size(), 2u);
  seen.clear();
  Touch({Id(*pig->gameObject())});
  RunMs(3000);
  // The pig's own tap handling is switched off in its fields, so the grunt has to come through the
  // add-on, and a second one would mean that both answered.
  EXPECT_EQ(Count("audio/pig"), 1) << "one tap, one grunt";
  const auto states = StatesOf("Pig(Clone)");
  ASSERT_FALSE(states.empty());
  // Either of the remaining states, "Lay" or "Eating", may come first.
  EXPECT_NE(states.front(), "Walking");
}

// A main animal standing away from the origin, at (1, -2), in a world that can be dragged. The
// place is not zero so that a return to the origin would not pass for a return to its own place.
class MainAnimalTest : public MovingAnimalsTest {
 protected:
  void SetUp() override {
    MovingAnimalsTest::SetUp();
    // The world is made first because the animal's fields do not name it: it has to exist when the
    // animal starts in Build.
    world = engine::GameObject::Create("World")->AddComponent<GlobalMovementAndZoom>();
    animal = Build("Cow", {{{"type", "MainAnimal"}, {"MainSound", "audio/cow"}}}, json::array(), {1, -2, 0})
                 ->GetComponent<MainAnimal>();
  }
  // Holds the same offset for the given number of frames as a finger would, then clears both
  // values so that the animal sees the drag end.
  void Drag(float step, int frames) {
    world->SetSwipeIsOn(true);
    world->Offset = step;
    RunFrames(frames);
    world->SetSwipeIsOn(false);
    world->Offset = 0;
  }
  float X() const { return animal->transform()->Position().x; }

  std::shared_ptr<GlobalMovementAndZoom> world;
  std::shared_ptr<MainAnimal> animal;
};

TEST_F(MainAnimalTest, ItGoesWithTheDraggedWorldAndIsBackInItsPlaceTwoSecondsLater) {
  // Thirty frames of -0.1 make -3, and the animal moves by the opposite amount, from 1 to 4.
  Drag(-0.1f, 30);
  EXPECT_NEAR(X(), 4, 0.01) << "three units with the finger";
  RunMs(100);
  EXPECT_GT(X(), 3) << "it slides back, slowly at first";
  // Together with the 100 ms above this makes 2020 ms, just past the two seconds of the way back.
  RunMs(1900 + 20);
  EXPECT_NEAR(X(), 1, 1e-3);
  EXPECT_NEAR(animal->transform()->Position().y, -2, 1e-6);
}

TEST_F(MainAnimalTest, ADragWhileTheWorldStandsStillLeavesItInPlace) {
  // The same drag as before, but the world is switched off first, so the 3 units must not reach
  // the animal.
  world->SetIsOn(false);
  Drag(-0.1f, 30);
  EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(MainAnimalTest, TheWorldStoppingEmptiesAResting) {
  world->SetIsOn(false);
  // No frame runs between the switch and this check, so the state must change within the call to
  // SetIsOn.
  EXPECT_EQ(StatesOf("Cow(Clone)").back(), "Empty");
  world->SetIsOn(true);
  EXPECT_EQ(StatesOf("Cow(Clone)").back(), "Main");
  auto talk = animal->Actions[0]();
  world->SetIsOn(false);
  EXPECT_EQ(StatesOf("Cow(Clone)").back(), "Talking") << "an animal that is talking goes on talking";
  RunUntil(talk);
  // The world is still off when the talk ends, so the animal comes to rest in "Empty" and not in
  // "Main".
  EXPECT_EQ(StatesOf("Cow(Clone)").back(), "Empty");
}

// A reference the scene should supply and does not: one warning naming the object; the step
// is skipped, again and again, and nothing else stops.
TEST_F(MovingAnimalsTest, AMissingReferenceIsOneWarningNamingTheObject) {
  struct Case {
    const char* object;
    json components;
    // The step that needs the missing reference. It does nothing for the cow, whose warning has to
    // come from being built and run without a world.
    std::function<void(engine::GameObject&)> use;
  };
  const auto tap = [](engine::GameObject& o) { Touch({Id(o)}); };
  // The duck and the ball are given no body, and the mud objects no pigs. Build still adds an
  // animator to each, so that is not what they lack.
  const Case cases[] = {
      {"Dog House", {{{"type", "DogInDoghouseController"}}}, tap},
      {"Mud", {{{"type", "PigInMudController"}}}, tap},
      {"Mud Sound",
       {{{"type", "PigInMudController"}}},
       [](engine::GameObject& o) { EXPECT_TRUE(o.GetComponent<PigInMudController>()->PlayMainSound().IsCompleted()); }},
      {"Cow Alone", {{{"type", "MainAnimal"}, {"MainSound", "audio/cow"}}}, [](engine::GameObject&) {}},
      {"Duck Alone",
       {{{"type", "DuckSmallController"}, {"MainSound", "audio/duck"}}},
       [](engine::GameObject& o) { o.GetComponent<DuckSmallController>()->Walk(0.5f); }},
      {"Ball Alone",
       {{{"type", "BallControllerP5"}, {"MainSound", "audio/boing"}}},
       [](engine::GameObject& o) { o.GetComponent<BallControllerP5>()->Jump().Forget(); }},
      {"Pig Big Alone",
       {{{"type", "PigBigController"}, {"MainSound", "audio/pig"}}},
       [](engine::GameObject& o) { o.GetComponent<EntityBaseP5>()->Actions[1]().Forget(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    // Warnings of the previous case are dropped, so the count below belongs to this object alone.
    warnings.clear();
    auto made = Build(c.object, c.components);
    // The step is repeated three times, a second apart, so a warning given on each use would be
    // counted as three.
    for (int i = 0; i < 3; ++i) {
      c.use(*made);
      RunMs(1000);
    }
    // Asserted, because the next check reads the first warning and needs it to exist.
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find(c.object), std::string::npos) << warnings[0];
    engine::Destroy(made);
    RunFrames(1);
  }
}

}  // namespace
