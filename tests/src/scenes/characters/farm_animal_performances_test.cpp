/*
 * Plays the animals' movie performances from start to end and checks the order of their states,
 * the spoken name and the total length. Perform empties the record, starts the performance and
 * runs frames until its task is complete; Script then reduces the record to states and name clips.
 * Further tests start a tap's action beforehand, and let a sheep family take turns with one sheep
 * missing or busy.
 */
#include <gtest/gtest.h>

#include "characters_fixture.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/scenes/characters/sheep_controller.hpp"

namespace {

using characters_test::CharactersTest;

constexpr double kFrameMs = 1000.0 / 60.0;

class FarmAnimalPerformancesTest : public CharactersTest {
 protected:
  // States and name clips only, in order.
  std::vector<std::string> Script() const {
    std::vector<std::string> out;
    // A find result other than 0 means that the text does not begin with the prefix: "audio/goat"
    // is dropped, while "Talks/goat_english" and "Main" stay.
    for (const auto& s : seen)
      if (s.what.find("audio/") != 0 && s.what.find("log ") != 0) out.push_back(s.what);
    return out;
  }
  // Runs the performance; its length in ms.
  double Perform(IMovieObject& performer) {
    seen.clear();
    const double start = Now();
    auto run = performer.PlayForMovie();
    // The limit is 1200 frames, twenty seconds, so a performance that never ends fails the next
    // check instead of hanging the test.
    RunUntil(run, 20 * 60);
    EXPECT_TRUE(run.IsCompleted());
    return Now() - start;
  }
};

TEST_F(FarmAnimalPerformancesTest, EachPerformerRunsItsScriptStepAfterStep) {
  struct Case {
    std::string type, voice;
    std::vector<std::string> script;  // "name" for the spoken name
    double msWithoutName;
  };
  // The times leave out the spoken name, whose length is read from its clip below. For the cow,
  // two talks of 1600 ms leave 700 ms of pause in the 3900.
  const Case cases[] = {
      {"GoatController",
       "goat",
       {"Talking", "Main", "name", "Eating", "Main", "Talking", "Main", "Walking", "Main", "Walking", "Main"},
       8400},
      {"GoatSmallController",
       "goat",
       {"Talking", "Main", "name", "Talking", "Main", "Walking", "Main", "Walking", "Main"},
       5600},
      {"CowController", "cow", {"Talking", "Main", "name", "Talking", "Main"}, 3900},
      {"CowSmallController", "cow", {"Talking", "Main", "name", "Talking", "Main"}, 3900},  // never the bell
      {"FrogController", "frog", {"Talking", "Main", "name", "Jumping", "Main", "Talking", "Main"}, 4000},
      {"StorkController", "stork", {"Talking", "Main", "name", "Talking", "Main"}, 5300},
      {"TurkeyController", "turkey", {"Talking", "Main", "name"}, 2200},
      {"RabbitController", "rabbit", {"Talking", "Main", "name"}, 1400},
      {"RabbitBigController", "rabbit", {"Talking", "Main", "name"}, 1400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto animal = Build(c.voice, {{{"type", c.type}, {"Talks", {{"AudioFileName", c.voice}}}}});
    auto performer = animal->GetComponent<IMovieObject>();
    ASSERT_NE(performer, nullptr);
    const double ms = Perform(*performer);
    const std::string name = "Talks/" + c.voice + "_english";
    auto expected = c.script;
    // The placeholder becomes the clip of this voice, such as "Talks/goat_english".
    std::replace(expected.begin(), expected.end(), std::string("name"), name);
    EXPECT_EQ(Script(), expected);
    const double nameMs = engine::AudioClip::LoadResource(name)->Length() * 1000.0;
    EXPECT_GE(ms, c.msWithoutName + nameMs - 1);
    // Each script entry may cost one frame, with two to spare: the turkey's three entries allow
    // five frames, about 83 ms.
    EXPECT_LE(ms, c.msWithoutName + nameMs + static_cast<double>(c.script.size() + 2) * kFrameMs);
    engine::Destroy(animal);
    RunFrames(1);
  }
}

TEST_F(FarmAnimalPerformancesTest, ThePerformanceWaitsOutATapsActionInsteadOfOverlappingIt) {
  auto goat = Build("goat", {{{"type", "GoatController"}, {"Talks", {{"AudioFileName", "goat"}}}}});
  // Started before Perform empties the record, so this talk's "Talking" is missing from the
  // expected script while its "Main" still appears there.
  auto tapTalk = goat->GetComponent<EntityBaseP5>()->Actions[0]();
  const double ms = Perform(*goat->GetComponent<IMovieObject>());
  const auto script = Script();
  // The performance's first Talk is refused; its wait and the name run while the tap's Talk
  // holds "Talking" to its end, and the rest plays normally after it.
  const std::vector<std::string> expected{
      "Talks/goat_english", "Main", "Eating", "Main", "Talking", "Main", "Walking", "Main", "Walking", "Main"};
  EXPECT_EQ(script, expected);
  // 8400 ms is the goat's full time without the name, so the talk saved has to outweigh the name
  // clip.
  EXPECT_LT(ms, 8400) << "one Talk fewer";
}

TEST_F(FarmAnimalPerformancesTest, TheSheepFamilySpeaksInTurnAndSkipsAMissingOrBusySheep) {
  // Each sheep brings its own animator, because Build adds one to the root object alone.
  const auto sheep = [](const std::string& name) {
    return nlohmann::json{
        {"name", name},
        {"components", {{{"type", "SheepController"}}, {{"type", "Animator"}, {"Controller", "anim/character"}}}}};
  };
  struct Case {
    const char* name;
    std::vector<std::string> children;
    const char* busy;  // a sheep whose own Talk starts 2 s into the performance
    std::vector<std::string> speakers;
    double ms;
  };
  // Each turn takes 1500 ms, so three speakers need 4500 and two need 3000. The busy sheep talks
  // from 2000 to about 3500 ms, so its turn at 3000 is refused and adds no time.
  const Case cases[] = {
      {"all three",
       {"Sheep Black", "Sheep White", "Sheep Small"},
       nullptr,
       {"Sheep Black", "Sheep White", "Sheep Small"},
       4500},
      {"no small sheep", {"Sheep Black", "Sheep White"}, nullptr, {"Sheep Black", "Sheep White"}, 3000},
      {"the small one busy",
       {"Sheep Black", "Sheep White", "Sheep Small"},
       "Sheep Small",
       {"Sheep Black", "Sheep White"},
       3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : c.children) children.push_back(sheep(child));
    auto family = Build("Family", {{{"type", "SheepsFamilyController"}}}, children);
    seen.clear();
    const double start = Now();
    auto run = family->GetComponent<IMovieObject>()->PlayForMovie();
    // Holds the busy sheep's task once it is started, which also keeps the loop from starting it a
    // second time.
    std::optional<engine::Task<>> busyTalk;
    while (!run.IsCompleted() && Now() - start < 10000) {
      if (c.busy && !busyTalk && Now() - start >= 2000)
        busyTalk.emplace(family->transform()->Find(c.busy)->gameObject()->GetComponent<SheepController>()->Talk());
      RunFrames(1);
    }
    const double ms = Now() - start;
    std::vector<std::string> speakers;
    // The busy sheep's own talk is in the record as well and is left out by its path; the length
    // check still shows whether it was given a turn.
    for (const auto& s : seen)
      if (s.what == "Talking" && (!c.busy || s.object.find(c.busy) == std::string::npos)) speakers.push_back(s.object);
    std::vector<std::string> expected;
    // The trace gives full paths, and the built family's name is not the plain one passed to
    // Build, so it is read from the object.
    for (const auto& who : c.speakers) expected.push_back(family->Name() + "/" + who);
    EXPECT_EQ(speakers, expected);
    EXPECT_NEAR(ms, c.ms, 5 * kFrameMs);
    engine::Destroy(family);
    // A busy sheep's talk outlasts the performance by about 500 ms; these two seconds let it run
    // out before the next case.
    RunFrames(2 * 60);
  }
}

}  // namespace
