/*
 * Checks single vegetables against a table of timed steps, then patches that pass taps, the main
 * sound and the movie turn on to a child vegetable. Cases supplies the table, and two tests walk
 * through it: one plays each action alone, the other starts it again while it runs. Patch builds
 * the parent and child JSON for the remaining tests. Each loop destroys its object before the next
 * round, because the recorded lines and warnings are shared by the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "garden_fixture.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/scenes/garden/cucumbers_controller.hpp"
#include "src/scenes/garden/vegetable_patch.hpp"
#include "src/scenes/garden/watermelons_controller.hpp"

namespace {

using garden_test::GardenTest;
using garden_test::Vegetable;

constexpr double kFrameMs = 1000.0 / 60.0;

void Destroy(const std::shared_ptr<engine::GameObject>& object) {
  engine::Destroy(std::static_pointer_cast<engine::Object>(object));
}

// One expected line and its time, counted from the start of the action.
struct Step {
  std::string what;  // "State" or "sound:clip"
  double atMs;
};

struct Case {
  std::string type;
  std::string clip;
  std::vector<Step> steps;
  // True when a second start during a running action must complete at once and not enter the state
  // again.
  bool guarded;
};

// Steps stand in the order they must be recorded, even at equal times: the carrot box sounds
// before its Jump, the jumping onion after it. The last step's time also decides how long the
// tests run, so it has to be the end of the action.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      {"CarrotBoxController", "audio/crunch", {{"sound:audio/crunch", 0}, {"Jump", 0}, {"Main", 3000}}, true},
      {"CucumberController",
       "audio/pop",
       {{"Jump", 0},
        {"sound:audio/pop", 800},
        {"sound:audio/pop", 1400},
        {"sound:audio/pop", 2000},
        {"sound:audio/pop", 2600},
        {"Empty", 4100}},
       true},
      {"FruitAloneController", "audio/plop", {{"Smile", 0}, {"Main", 1000}}, false},
      {"Onion2Controller", "audio/plop", {{"Smile", 0}, {"Main", 1500}}, true},
      {"OnionController", "audio/jump", {{"Jump", 0}, {"sound:audio/jump", 0}, {"Main", 2200}}, true},
      {"PumpkinController", "audio/plop", {{"GetBigger", 0}, {"GetSmaller", 10000}}, true},
      {"TomatoController", "audio/plop", {{"GetBigger", 0}, {"GetSmaller", 10000}}, true},
      {"WatermelonController", "audio/plop", {{"Smile", 0}, {"Empty", 12000}}, true},
  };
  return cases;
}

class VegetablesTest : public GardenTest {
 protected:
  // The lines with the object's name taken off its states, so a case reads as the action does.
  std::vector<Line> Own() const {
    std::vector<Line> out;
    for (auto line : lines) {
      // A search from position 0 matches only a leading "Veg:", so "Veg:Jump" becomes "Jump" and
      // "sound:audio/pop" stays whole. The loop works on copies, which leaves the recorded lines
      // untouched.
      if (line.what.rfind("Veg:", 0) == 0) line.what = line.what.substr(4);
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(VegetablesTest, EachActionPlaysItsStepsOnTimeAndEndsOnItsReturnState) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.type);
    const auto veg = Make(Vegetable("Veg", c.type, c.clip))->GetComponent<EntityBaseP5>();
    ASSERT_EQ(veg->Actions.size(), 1u);
    const double start = NowMs();
    auto action = veg->Actions[0]();
    // The 200 ms lets the action finish after its last step: the cucumber, which ends at 4100,
    // gets 4300.
    RunMs(c.steps.back().atMs + 200);
    EXPECT_TRUE(action.IsCompleted());
    const auto seen = Own();
    // An exact count also catches extra lines, and stopping here keeps the loop below from reading
    // past the expected steps.
    ASSERT_EQ(seen.size(), c.steps.size()) << testing::PrintToString(What());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].what, c.steps[i].what) << "step " << i;
      EXPECT_NEAR(seen[i].atMs - start, c.steps[i].atMs, 2 * kFrameMs) << seen[i].what;
    }
    Destroy(veg->gameObject());
    RunFrames(1);
    lines.clear();
  }
}

TEST_F(VegetablesTest, ARunningActionRefusesASecondStartExceptTheSingleFruitsSmile) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.type);
    const auto veg = Make(Vegetable("Veg", c.type, c.clip))->GetComponent<EntityBaseP5>();
    auto first = veg->Actions[0]();
    // Every action is still running at 300 ms, as the shortest, the single fruit's smile, ends at
    // 1000.
    RunMs(300);
    auto second = veg->Actions[0]();
    EXPECT_EQ(second.IsCompleted(), c.guarded);
    // The first step can be a sound, as with the carrot box, so the first entry that is a state is
    // looked up; there it is "Jump".
    const auto state =
        std::find_if(c.steps.begin(), c.steps.end(), [](const Step& s) { return s.what.rfind("sound:", 0) != 0; });
    // The single fruit restarts its smile while the first still waits to end.
    EXPECT_EQ(Count("Veg:" + state->what), c.guarded ? 1 : 2);
    // Long enough for a restarted action too: the fruit's second smile starts at 300 and ends near
    // 1300, while this runs to 1700.
    RunMs(c.steps.back().atMs + 400);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    Destroy(veg->gameObject());
    RunFrames(1);
    lines.clear();
  }
}

// A null vegetable leaves out both the reference field and the child. Otherwise the field holds a
// path from the root, such as "Patch/Cucumber", and must match the child's name.
nlohmann::json Patch(const std::string& type, const std::string& field, const nlohmann::json& vegetable) {
  nlohmann::json patch{{"type", type}};
  if (!vegetable.is_null()) patch[field] = "Patch/" + vegetable["name"].get<std::string>();
  nlohmann::json children = nlohmann::json::array();
  if (!vegetable.is_null()) children.push_back(vegetable);
  return {{"name", "Patch"}, {"components", {patch}}, {"children", children}};
}

TEST_F(VegetablesTest, APatchTapGrowsItsVegetableAndATapDuringTheGrowthOnlyRepeatsTheSound) {
  const auto patch =
      Make(Patch("CucumbersController", "Cucumber", Vegetable("Cucumber", "CucumberController", "audio/pop")));
  const double start = NowMs();
  Tap({Id(patch)});
  RunMs(1000);
  EXPECT_EQ(Count("Patch/Cucumber:Jump"), 1);
  EXPECT_EQ(Count("sound:Talks/carrot_english"), 1);
  // By now the tap's main sound and the first soft pop, due at 800, can have played; the growth
  // lasts until 4100, so the next tap falls inside it.
  const long popsBefore = Count("sound:audio/pop");
  Tap({Id(patch)});
  // Brings the total to 4500 ms, past the end of the growth at 4100.
  RunMs(3500);
  EXPECT_EQ(Count("Patch/Cucumber:Jump"), 1) << "no second growth";
  EXPECT_EQ(Count("sound:Talks/carrot_english"), 1) << "nobody else spoke in between";
  // The main sound after the name, once per tap, and the four soft pops on their schedule.
  EXPECT_EQ(Count("sound:audio/pop"), 2 + 4) << testing::PrintToString(What());
  EXPECT_GT(Count("sound:audio/pop"), popsBefore);
  EXPECT_NEAR(After("Patch/Cucumber:Empty", start), 4100, 2 * kFrameMs);
}

TEST_F(VegetablesTest, PatchesHandOnTheMainSoundAndTheDemoTurn) {
  const auto patch =
      Make(Patch("WatermelonsController", "Watermelon", Vegetable("Watermelon", "WatermelonController", "audio/plop")));
  const auto watermelons = patch->GetComponent<WatermelonsController>();
  auto sound = watermelons->PlayMainSound();
  EXPECT_EQ(Count("sound:audio/plop"), 1);
  const double start = NowMs();
  auto movie = watermelons->PlayForMovie();
  // Adds up the 200 ms before the name, the name itself, 3000 ms after it and 100 ms to spare.
  RunMs(200 + LengthMs("Talks/carrot_english") + 3000 + 100);
  EXPECT_TRUE(movie.IsCompleted());
  EXPECT_NEAR(After("Patch/Watermelon:Smile", start), 0, kFrameMs);
  EXPECT_NEAR(After("sound:Talks/carrot_english", start), 200, 2 * kFrameMs);
}

TEST_F(VegetablesTest, APatchWithoutItsVegetableWarnsOnceAndDoesNothing) {
  struct Missing {
    std::string type, field;
  };
  for (const auto& m : std::vector<Missing>{{"CucumbersController", "Cucumber"},
                                            {"PumpkinsController", "Pumpkin"},
                                            {"TomatosController", "Tomato"},
                                            {"WatermelonsController", "Watermelon"}}) {
    SCOPED_TRACE(m.type);
    // The count below is per patch type, so warnings from the previous round must go first.
    warnings.clear();
    const auto patch = Make(Patch(m.type, m.field, nullptr));
    Tap({Id(patch)});
    Tap({Id(patch)});
    auto sound = patch->GetComponent<VegetablePatch>()->PlayMainSound();
    EXPECT_TRUE(sound.IsCompleted());
    RunFrames(2);
    // Two taps and a direct call for the sound still leave a single warning, which names both the
    // patch and the empty field.
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("Patch"), std::string::npos);
    EXPECT_NE(warnings[0].find("no " + m.field), std::string::npos);
    EXPECT_TRUE(lines.empty()) << testing::PrintToString(What());
    Destroy(patch);
    RunFrames(1);
  }
}

}  // namespace
