/*
 * Runs the actions of the farm animals and compares what the trace recorded with a table of steps
 * and times. Fields holds the clips of each class and Cases the expected steps; Animal joins them
 * into one component, builds it through the fixture and empties the record. The main test starts
 * an action, tries a second start, waits for the end and then checks order, times and total
 * length. Two more tests cover a length below zero and an animal destroyed halfway.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "characters_fixture.hpp"
#include "engine/core/object.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/scenes/characters/just_talking_animal_controller.hpp"

namespace {

using characters_test::CharactersTest;

// The clips each class is given, as a scene file gives them.
const std::map<std::string, nlohmann::json>& Fields() {
  static const std::map<std::string, nlohmann::json> fields{
      {"CatController", {{"MainSound", "audio/cat"}, {"LickingSound", "audio/lick"}}},
      {"CowController", {{"MainSound", "audio/cow"}}},
      {"CowSmallController", {{"MainSound", "audio/cow"}, {"BellSound", "audio/bell"}}},
      {"DogWhiteController", {{"MainSound", "audio/dog"}}},
      {"DonkeyController", {{"MainSound", "audio/donkey"}}},
      {"FoxController", {{"MainSound", "audio/fox"}}},
      {"FoxSmallController", {{"MainSound", "audio/fox"}}},
      {"FrogController", {{"MainSound", "audio/frog"}}},
      {"GoatController", {{"MainSound", "audio/goat"}, {"JumpSound", "audio/jump"}, {"EatingSound", "audio/eating"}}},
      {"GoatSmallController", {{"MainSound", "audio/goat"}}},
      {"HorseController", {{"MainSound", "audio/horse"}}},
      {"JustTalkingAnimalController", {{"MainSound", "audio/pig"}, {"MainSoundLengthInMs", 1200}}},
      {"MouseSittingController", {{"MainSound", "audio/mouse"}, {"SmellSound", "audio/smell"}}},
      {"RabbitBigController", {{"MainSound", "audio/rabbit"}}},
      {"RabbitController", {{"MainSound", "audio/rabbit"}, {"EatingSound", "audio/eating"}}},
      {"SheepController", {{"MainSound", "audio/sheep"}}},
      {"StorkController", {{"MainSound", "audio/stork"}}},
      {"TurkeyController", {{"MainSound", "audio/turkey"}}},
      {"DogController", {{"MainSound", "audio/dog"}, {"GaspingSound", "audio/smell"}}},
      {"DuckSmallController", {{"MainSound", "audio/duck"}}},
      {"MainAnimal", {{"MainSound", "audio/cow"}}},
      {"WalkingAnimal", {{"MainSound", "audio/horse"}}},
      {"PigBigController", {{"MainSound", "audio/pig"}}},
      {"PigSmallController", {{"MainSound", "audio/pig"}}},
  };
  return fields;
}

// One entry the trace should show. The text is compared exactly, and the time counts from the
// start of the action.
struct Expected {
  std::string what;
  double atMs;
};

// One run of one action. The type selects the entry in Fields and also names the built object;
// extraFields replace single values of that entry for this run. Where awaitedClip is empty, the
// action must end with its last step, however long its clips are.
struct Case {
  std::string type;
  std::size_t action;  // its place in Actions
  std::vector<Expected> steps;
  std::optional<Expected> awaitedClip;  // the clip whose end the action waits for, and its start
  nlohmann::json extraFields = nlohmann::json::object();
};

// The order within a row counts even at equal times: the cat's first row wants "audio/cat" before
// "Talking", both at 0, and swapping them would fail the comparison by index.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      {"CatController", 0, {{"audio/cat", 0}, {"Talking", 0}, {"Main", 700}}},
      {"CatController", 1, {{"Eating", 0}, {"audio/lick", 900}, {"Main", 2500}}, Expected{"audio/lick", 900}},
      // A clip longer than the state: "Main" on time, the end only with the clip.
      {"CatController",
       1,
       {{"Eating", 0}, {"audio/bird", 900}, {"Main", 2500}},
       Expected{"audio/bird", 900},
       {{"LickingSound", "audio/bird"}}},
      {"CowController", 0, {{"audio/cow", 0}, {"Talking", 0}, {"Main", 1600}}},
      {"CowSmallController", 0, {{"audio/cow", 0}, {"Talking", 0}, {"Main", 1600}}},
      {"CowSmallController", 1, {{"audio/bell", 0}, {"Bell", 0}, {"Main", 1500}}},
      {"DogWhiteController", 0, {{"audio/dog", 0}, {"Talking", 0}, {"Main", 700}}},
      {"DogWhiteController", 1, {{"Seat", 0}, {"audio/dog", 800}, {"Main", 3000}}, Expected{"audio/dog", 800}},
      {"DogWhiteController",
       1,
       {{"Seat", 0}, {"audio/donkey", 800}, {"Main", 3000}},
       Expected{"audio/donkey", 800},
       {{"MainSound", "audio/donkey"}}},
      {"DonkeyController", 0, {{"Talking", 0}, {"Main", 1600}}},
      {"FoxController", 0, {{"Smile", 0}, {"audio/fox", 1000}, {"Main", 2700}}},
      {"FoxSmallController", 0, {{"Smile", 0}, {"audio/fox", 0}, {"Main", 1000}}},
      {"FrogController", 0, {{"audio/frog", 0}, {"Talking", 0}, {"Main", 600}}},
      {"FrogController", 1, {{"Jumping", 0}, {"audio/frog", 300}, {"Main", 1900}}},
      {"GoatController", 0, {{"audio/goat", 0}, {"Talking", 0}, {"Main", 900}}},
      {"GoatController", 1, {{"audio/jump", 0}, {"Walking", 0}, {"Main", 600}}},
      {"GoatController", 2, {{"Eating", 0}, {"audio/eating", 1000}, {"Main", 3500}}},
      {"GoatController",
       2,
       {{"Eating", 0}, {"audio/bird", 1000}, {"Main", 3500}},
       std::nullopt,
       {{"EatingSound", "audio/bird"}}},  // not waited for
      {"GoatSmallController", 0, {{"audio/goat", 0}, {"log b", 0}, {"Talking", 0}, {"Main", 900}}},
      {"GoatSmallController", 1, {{"Walking", 0}, {"audio/goat", 300}, {"log c", 300}, {"Main", 1200}}},
      {"HorseController", 0, {{"Talking", 0}, {"Main", 1400}}},
      {"JustTalkingAnimalController", 0, {{"Talking", 0}, {"Main", 1200}}},
      {"JustTalkingAnimalController", 0, {{"Talking", 0}, {"Main", 0}}, std::nullopt, {{"MainSoundLengthInMs", 0}}},
      {"MouseSittingController", 0, {{"audio/mouse", 0}, {"Talking", 0}, {"Main", 1300}}},
      {"MouseSittingController",
       1,
       {{"Smelling", 0}, {"audio/smell", 1000}, {"Main", 3700}},
       Expected{"audio/smell", 1000}},
      {"RabbitBigController", 0, {{"audio/rabbit", 0}, {"Talking", 0}, {"Main", 700}}},
      {"RabbitController", 0, {{"audio/rabbit", 0}, {"Talking", 0}, {"Main", 700}}},
      {"RabbitController", 1, {{"Eating", 0}, {"audio/eating", 800}, {"Main", 1800}}},
      {"SheepController", 0, {{"Talking", 0}, {"Main", 1500}}},
      {"StorkController", 0, {{"audio/stork", 0}, {"Talking", 0}, {"Main", 2300}}},
      {"TurkeyController", 0, {{"audio/turkey", 0}, {"Talking", 0}, {"Main", 1500}}},
      // Without a body the dog keeps only its bark and its sit; the pigs trot on the spot.
      {"DogController", 0, {{"audio/dog", 0}, {"Talking", 0}, {"Main", 700}}},
      {"DogController", 1, {{"Seat", 0}, {"audio/smell", 800}, {"Main", 3800}}, Expected{"audio/smell", 800}},
      {"DuckSmallController", 0, {{"Talking", 0}, {"Empty", 700}}},
      {"MainAnimal", 0, {{"audio/cow", 0}, {"Talking", 0}, {"Empty", 1500}}},
      {"WalkingAnimal", 0, {{"audio/horse", 0}, {"Talking", 0}, {"Empty", 1500}}},
      {"PigBigController", 0, {{"Lay", 0}, {"Main", 4500}}},
      {"PigBigController", 1, {{"Talk", 0}, {"Main", 600}}},
      {"PigSmallController", 0, {{"Lay", 0}, {"Main", 2200}}},
      {"PigSmallController", 1, {{"Eating", 0}, {"Main", 1300}}},
      {"PigSmallController", 2, {{"Walking", 0}, {"Main", 2400}}},
  };
  return cases;
}

// One frame at 60 per second, about 16.7 ms. Upper limits are given in frames because a waiting
// action can go on no sooner than the next frame.
constexpr double kFrameMs = 1000.0 / 60.0;

class FarmAnimalActionsTest : public CharactersTest {
 protected:
  std::shared_ptr<EntityBaseP5> Animal(const std::string& type,
                                       const nlohmann::json& extra = nlohmann::json::object()) {
    // Works on a copy, so an override does not leak into later cases: a cat given "audio/bird" as
    // LickingSound still has "audio/cat" as MainSound. A type without an entry in Fields throws
    // here.
    nlohmann::json component = Fields().at(type);
    component.update(extra);
    component["type"] = type;
    auto animal = Build(type, {component})->GetComponent<EntityBaseP5>();
    // Building runs a frame, and whatever the start recorded is dropped so that index 0 is the
    // action's first step.
    seen.clear();
    return animal;
  }
};

// Each ends on its rest state: "Main", or "Empty" for the ducks and the main animals.
TEST_F(FarmAnimalActionsTest, EveryActionPlaysItsStepsInOrderAndEndsOnMain) {
  std::map<std::string, std::size_t> actionCounts;
  // The highest action index plus one is taken as the number of actions: the goat's rows 0, 1, 2
  // and 2 give 3. An action added to a class without a row here therefore fails the size check
  // below.
  for (const auto& c : Cases()) actionCounts[c.type] = std::max(actionCounts[c.type], c.action + 1);
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.type + " action " + std::to_string(c.action));
    auto animal = Animal(c.type, c.extraFields);
    ASSERT_EQ(animal->Actions.size(), actionCounts[c.type]);
    const double start = Now();
    auto action = animal->Actions[c.action]();
    // A last step at 0 means that the action finished inside the call, so there is no running
    // action left that could refuse a second start.
    if (c.steps.back().atMs == 0) {
      EXPECT_TRUE(action.IsCompleted()) << "nothing to hold: done in the frame it began";
    } else {
      // The refused start must also record nothing, since one extra entry would break the size
      // check below.
      auto refused = animal->Actions[c.action]();
      EXPECT_TRUE(refused.IsCompleted()) << "a second start while running returns at once";
    }
    RunUntil(action);
    ASSERT_TRUE(action.IsCompleted());
    const double doneMs = Now() - start;

    // Asserted before the loop, which uses the same index for both lists.
    ASSERT_EQ(seen.size(), c.steps.size()) << testing::PrintToString(What());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].what, c.steps[i].what) << "step " << i;
      // A step may come 1 ms early for rounding and three frames late: one expected at 900 ms
      // passes from 899 to 950 ms.
      EXPECT_GE(seen[i].atMs - start, c.steps[i].atMs - 1) << seen[i].what;
      EXPECT_LE(seen[i].atMs - start, c.steps[i].atMs + 3 * kFrameMs) << seen[i].what;
    }
    // Without an awaited clip the action ends with "Main"; with one, when the clip ends.
    double endMs = c.steps.back().atMs;
    // The later of the last step and the clip's end counts. With "Main" at 2500 and a clip of 2000
    // ms begun at 900, the action would end at 2900 ms.
    if (c.awaitedClip) endMs = std::max(endMs, c.awaitedClip->atMs + LengthMs(c.awaitedClip->what));
    EXPECT_GE(doneMs, endMs - 1);
    EXPECT_LE(doneMs, endMs + 4 * kFrameMs);

    // With the record empty, an entry made during the call itself proves that the action really
    // started again. It is then run to its end before the animal is destroyed.
    seen.clear();
    auto again = animal->Actions[c.action]();
    EXPECT_FALSE(seen.empty()) << "the running flag is cleared at the end";
    RunUntil(again);
    engine::Destroy(animal->gameObject());
    RunFrames(1);
  }
}

TEST_F(FarmAnimalActionsTest, ALengthBelowZeroIsTakenAsZeroWithAWarning) {
  // Building has already run the animal's start, so the field is read after the correction.
  auto animal = Animal("JustTalkingAnimalController", {{"MainSoundLengthInMs", -250}});
  EXPECT_EQ(std::static_pointer_cast<JustTalkingAnimalController>(animal)->MainSoundLengthInMs, 0);
  EXPECT_TRUE(Logged("MainSoundLengthInMs -250 is below 0"));
  auto talk = animal->Actions[0]();
  EXPECT_TRUE(talk.IsCompleted()) << "a zero length holds nothing";
}

TEST_F(FarmAnimalActionsTest, AnAnimalDestroyedDuringAnActionEndsItWithoutTouchingTheAnimator) {
  auto goat = Animal("GoatController");
  // The goat's third action shows "Eating" at once, plays its clip at 1000 ms and returns to
  // "Main" at 3500 ms. Ten frames are about 167 ms, so the destruction falls before the clip.
  auto eating = goat->Actions[2]();
  RunFrames(10);
  engine::Destroy(goat->gameObject());
  RunFrames(1);
  // The test gives up its own pointer too, so that it does not keep the animal alive for the
  // waiting action.
  goat.reset();
  // Four seconds pass the 3500 ms at which "Main" would have come, so a late step would show up in
  // the record.
  RunFrames(4 * 60);
  ASSERT_TRUE(eating.IsCompleted());
  // The error is stored in the task and thrown when the result is asked for, which is why
  // completion is asserted first.
  EXPECT_THROW(eating.Result(), engine::MissingReferenceError);
  EXPECT_EQ(What(), std::vector<std::string>{"Eating"}) << "neither the clip nor Main after the destruction";
}

}  // namespace
