/*
 * Checks the order and timing in which EntityBaseP5 says a name, runs an action and plays its main
 * sound. Test animals write their actions into a journal, and a trace sink adds every sound played
 * to the same journal, so one list shows the order of both. A second list holds the matching
 * times. Who spoke last is global state in ActiveGameObjectController, which SetUp resets because
 * it decides whether a name is said.
 */
#include <gtest/gtest.h>

#include "engine/async/scheduler.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/trace.hpp"
#include "engine/time/time.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "src/core/entities/audio_background_controller.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "support/engine_fixture.hpp"

namespace {

// Points at the running test's own list, since the actions have no other way to reach the fixture.
// Act uses it without a check, so it must be set before an action runs.
std::vector<std::string>* gJournal = nullptr;
std::vector<double>* gTimes = nullptr;  // unscaled ms at which each journal line was written

// Two actions that note when they begin and last 300 ms.
class TestAnimal : public EntityBaseP5 {
 public:
  // The actions exist only after Start, which is why the Animal helper runs a frame before handing
  // the animal out.
  void Start() override { Actions = {Bind(&TestAnimal::Hop), Bind(&TestAnimal::Nod)}; }
  engine::Task<> Hop() { return Act("hop"); }
  engine::Task<> Nod() { return Act("nod"); }

 private:
  // The flag makes a second call end at once and without a journal line, so the number of action
  // lines equals the number of actions really begun. The name is taken by value, so the coroutine
  // keeps its own copy and does not depend on the caller's temporary.
  engine::Task<> Act(std::string name) {
    if (_mainAnimRunning) co_return;
    _mainAnimRunning = true;
    gJournal->push_back("action " + name);
    if (gTimes) gTimes->push_back(engine::Time::UnscaledTimeSinceStart() * 1000.0);
    co_await engine::DelayTimer(300);
    _mainAnimRunning = false;
  }
};

class EntityBaseP5Test : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gJournal = &journal;
    gTimes = &times;
    ActiveGameObjectController::AnimalNameSound.reset();
    // Other trace kinds are skipped. Each sound adds one entry to both lists, on the same clock
    // that Act uses, so an index means the same event in each.
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      if (line["kind"] != "sound_played") return;
      journal.push_back("sound " + line["clip"].get<std::string>());
      times.push_back(engine::Time::UnscaledTimeSinceStart() * 1000.0);
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is removed first. The journal pointers are cleared
    // only after the base TearDown, so an action that still ran during it would have a list to
    // write to.
    engine::Trace::SetSink(nullptr);
    EngineTest::TearDown();
    gJournal = nullptr;
    gTimes = nullptr;
  }
  std::shared_ptr<TestAnimal> Animal(const std::string& voice, const std::string& sound) {
    auto a = engine::GameObject::Create(voice)->AddComponent<TestAnimal>();
    a->Talks.AudioFileName = voice;
    a->MainSound = engine::AudioClip::LoadAsset(sound);
    RunFrames(1);
    return a;
  }
  // Names under "Talks/" are loaded as resources and others as assets. A clip that cannot be
  // loaded gives 0, which the timing test rejects before using the length.
  static double LengthMs(const std::string& clip) {
    const auto c =
        clip.rfind("Talks/", 0) == 0 ? engine::AudioClip::LoadResource(clip) : engine::AudioClip::LoadAsset(clip);
    return c ? c->Length() * 1000.0 : 0.0;
  }
  std::vector<std::string> journal;
  std::vector<double> times;
};

TEST_F(EntityBaseP5Test, TalkFirstSaysTheNameThenRunsActionAndMainSoundTogether) {
  auto cow = Animal("cow", "audio/cow");
  // The first flag asks for a background clip and the second for the main sound.
  auto run = cow->RunAnimationTalkFirst(false, true);
  RunFrames(400);
  EXPECT_TRUE(run.IsCompleted());
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], "sound Talks/cow_english");
  // The action is picked at random, so only the prefix is compared, not "hop" or "nod".
  EXPECT_EQ(journal[1].rfind("action ", 0), 0u);
  EXPECT_EQ(journal[2], "sound audio/cow");
}

TEST_F(EntityBaseP5Test, SoundFirstSaysTheNameAfterTheAction) {
  auto cow = Animal("cow", "audio/cow");
  auto run = cow->RunAnimationSoundFirst(false, true);
  RunFrames(400);
  EXPECT_TRUE(run.IsCompleted());
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0].rfind("action ", 0), 0u);
  EXPECT_EQ(journal[1], "sound audio/cow");
  EXPECT_EQ(journal[2], "sound Talks/cow_english");
}

TEST_F(EntityBaseP5Test, NameIsSaidOnlyWhenSomethingElseSpokeLast) {
  auto cow = Animal("cow", "audio/cow");
  auto goat = Animal("goat", "audio/goat");
  const struct {
    std::shared_ptr<TestAnimal> who;
    // Only the latest speaker counts. The cow is silent on its second tap in a row, but speaks
    // again on the last one because the goat spoke in between.
    bool speaks;
  } taps[] = {{cow, true}, {cow, false}, {goat, true}, {cow, true}};
  for (const auto& tap : taps) {
    journal.clear();
    auto run = tap.who->RunAnimationTalkFirst(false, false);
    RunFrames(400);
    const bool spoke = std::find_if(journal.begin(), journal.end(), [](const std::string& l) {
                         return l.rfind("sound Talks/", 0) == 0;
                       }) != journal.end();
    EXPECT_EQ(spoke, tap.speaks) << tap.who->Talks.AudioFileName;
  }
}

TEST_F(EntityBaseP5Test, EntityWithAParentIsSilentAfterItsParentSpokeButSaysItsOwnClip) {
  auto sheep = Animal("sheep", "audio/goat");
  // The lamb uses the goat's voice so that its own name clip can be told apart from its parent's.
  auto lamb = Animal("goat", "audio/goat");
  lamb->Parent = sheep->gameObject();
  auto first = sheep->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  journal.clear();
  auto second = lamb->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound Talks/goat_english"), 0);
  // Replaces the parent as the last speaker, so the lamb's own name is due again. The journal is
  // not cleared in between, so the count of 1 covers both of the lamb's runs.
  ActiveGameObjectController::AnimalNameSound = "someone else";
  auto third = lamb->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound Talks/goat_english"), 1);
}

TEST_F(EntityBaseP5Test, RandomActionNeverRepeatsWithTwoAndAlwaysPicksTheOnlyOne) {
  auto cow = Animal("cow", "audio/cow");
  for (int i = 0; i < 8; ++i) {
    auto run = cow->RunRandomAction();
    // 30 frames are 500 ms, longer than the 300 ms action, so no call is refused because the one
    // before is still running.
    RunFrames(30);
  }
  ASSERT_EQ(journal.size(), 8u);
  for (std::size_t i = 1; i < journal.size(); ++i) EXPECT_NE(journal[i], journal[i - 1]);
  journal.clear();
  // Leaves only "hop". The rule against repeats must give way here, or there would be nothing left
  // to pick.
  cow->Actions.resize(1);
  for (int i = 0; i < 3; ++i) {
    auto run = cow->RunRandomAction();
    RunFrames(30);
  }
  EXPECT_EQ(journal, (std::vector<std::string>(3, "action hop")));
}

TEST_F(EntityBaseP5Test, TapDuringARunningActionStartsNoSecondAction) {
  auto cow = Animal("cow", "audio/cow");
  auto first = cow->RunAnimationTalkFirst(false, false);
  // The loop below reads the journal's last line, so the name has to be written first.
  RunFrames(1);
  for (int i = 0; i < 600 && journal.back().rfind("action", 0) != 0; ++i) RunFrames(1);  // until the action runs
  // The name was just said by this cow and its action is still running, so this second sequence
  // must not add an action line.
  auto second = cow->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  EXPECT_EQ(
      std::count_if(journal.begin(), journal.end(), [](const std::string& l) { return l.rfind("action", 0) == 0; }), 1);
}

TEST_F(EntityBaseP5Test, SequenceOutlivingItsObjectEndsWithoutACrash) {
  auto cow = Animal("cow", "audio/cow");
  auto run = cow->RunAnimationTalkFirst(false, true);
  // The object goes while the name clip is still playing, and the test drops its own pointer too.
  // The sequence then carries on until a step needs the object.
  engine::Destroy(cow->gameObject());
  cow.reset();
  RunFrames(400);
  // Result is read only once the run has completed; it then rethrows the error that ended the
  // sequence.
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_THROW(run.Result(), engine::MissingReferenceError) << "the main sound step needs the object";
  EXPECT_EQ(journal.front(), "sound Talks/cow_english");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound audio/cow"), 0);
  EXPECT_NE(engine::GameObject::Find("sound"), nullptr) << "the name clip plays on on its own object";
}

// Runs the three sequences through member pointers against one table. When talking first, both the
// action and the main sound wait for the name; in RunAnimation only the main sound does; when
// sounding first, the name waits for the longer of action and sound plus 200 ms. With a 250 ms
// sound that would be 300 + 200 = 500 ms.
TEST_F(EntityBaseP5Test, EachSequenceOrdersAndTimesNameActionAndMainSound) {
  using Seq = engine::Task<> (EntityBaseP5::*)(bool, bool);
  const double name = LengthMs("Talks/cow_english"), sound = LengthMs("audio/cow"), action = 300;
  ASSERT_GT(name, 0);
  ASSERT_GT(sound, 0);
  constexpr double frame = 1000.0 / 60.0;
  const struct {
    const char* label;
    Seq sequence;
    std::vector<std::string> order;  // N name, A action, S main sound
    std::vector<double> earliestMs;  // after the tap, in the same order
  } cases[] = {
      {"RunAnimation", &EntityBaseP5::RunAnimation, {"A", "N", "S"}, {0, 0, name}},
      {"RunAnimationTalkFirst", &EntityBaseP5::RunAnimationTalkFirst, {"N", "A", "S"}, {0, name, name}},
      {"RunAnimationSoundFirst",
       &EntityBaseP5::RunAnimationSoundFirst,
       {"A", "S", "N"},
       {0, 0, std::max(action, sound) + 200}},
  };
  for (const auto& c : cases) {
    // Each case uses the same voice, so without this reset the name would be left out from the
    // second case on.
    ActiveGameObjectController::AnimalNameSound.reset();
    auto cow = Animal("cow", "audio/cow");
    journal.clear();
    times.clear();
    const double tap = engine::Time::UnscaledTimeSinceStart() * 1000.0;
    auto run = ((*cow).*c.sequence)(false, true);
    for (int i = 0; i < 600 && !run.IsCompleted(); ++i) RunFrames(1);
    EXPECT_TRUE(run.IsCompleted()) << c.label;
    ASSERT_EQ(journal.size(), 3u) << c.label;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string& line = journal[i];
      // Whatever is neither of the two known sounds counts as the action, whichever of the two was
      // picked.
      const std::string kind = line == "sound Talks/cow_english" ? "N" : line == "sound audio/cow" ? "S" : "A";
      EXPECT_EQ(kind, c.order[i]) << c.label << " step " << i;
      // Each step may come 1 ms early, for rounding, and up to three frames (50 ms) late. A step
      // due at 800 ms must fall between 799 and 850 ms.
      EXPECT_GE(times[i] - tap, c.earliestMs[i] - 1) << c.label << " step " << i;
      EXPECT_LE(times[i] - tap, c.earliestMs[i] + 3 * frame) << c.label << " step " << i;
    }
    engine::Destroy(cow->gameObject());
    RunFrames(1);
  }
}

// A background clip is asked for, but with no name set neither a name nor the bird may be heard
// within a second. An action may still be the first entry.
TEST_F(EntityBaseP5Test, UnsetNameTappedFirstSaysNothingAndAsksForNoBackgroundClip) {
  auto background = engine::GameObject::Create("AudioBackground")->AddComponent<AudioBackgroundController>();
  background->ShortClips = {engine::AudioClip::LoadAsset("audio/bird")};
  auto nameless = Animal("", "audio/cow");
  auto run = nameless->RunAnimationTalkFirst(true, false);
  RunFrames(60);
  EXPECT_TRUE(journal.empty() || journal.front().rfind("action", 0) == 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound audio/bird"), 0);
}

TEST_F(EntityBaseP5Test, BackgroundClipFollowsTheNameAtMostOncePerInterval) {
  auto background = engine::GameObject::Create("AudioBackground")->AddComponent<AudioBackgroundController>();
  background->ShortClips = {engine::AudioClip::LoadAsset("audio/bird")};
  auto cow = Animal("cow", "audio/cow");
  auto goat = Animal("goat", "audio/goat");
  // Counts afresh at each call, so the same lambda serves after every sequence.
  const auto birds = [&] { return std::count(journal.begin(), journal.end(), "sound audio/bird"); };
  auto first = cow->RunAnimationTalkFirst(true, false);
  for (int i = 0; i < 300 && !first.IsCompleted(); ++i) RunFrames(1);
  EXPECT_EQ(birds(), 1);
  EXPECT_EQ(journal[0], "sound Talks/cow_english") << "the clip comes after the name";
  auto second = goat->RunAnimationTalkFirst(true, false);  // within the default 10 s: refused
  for (int i = 0; i < 300 && !second.IsCompleted(); ++i) RunFrames(1);
  EXPECT_EQ(birds(), 1);
  // Ten more seconds carry the run past the interval. The goat spoke last, so the cow says its
  // name again and the clip can follow it.
  RunFrames(600);
  auto third = cow->RunAnimationTalkFirst(true, false);
  for (int i = 0; i < 300 && !third.IsCompleted(); ++i) RunFrames(1);
  EXPECT_EQ(birds(), 2);
}

}  // namespace
