#include <gtest/gtest.h>

#include "engine/async/scheduler.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/trace.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "support/engine_fixture.hpp"

namespace {

std::vector<std::string>* gJournal = nullptr;

// Two actions that note when they begin and last 300 ms.
class TestAnimal : public EntityBaseP5 {
 public:
  void Start() override { Actions = {Bind(&TestAnimal::Hop), Bind(&TestAnimal::Nod)}; }
  engine::Task<> Hop() { return Act("hop"); }
  engine::Task<> Nod() { return Act("nod"); }

 private:
  engine::Task<> Act(std::string name) {
    if (_mainAnimRunning) co_return;
    _mainAnimRunning = true;
    gJournal->push_back("action " + name);
    co_await engine::DelayTimer(300);
    _mainAnimRunning = false;
  }
};

class EntityBaseP5Test : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gJournal = &journal;
    ActiveGameObjectController::AnimalNameSound.reset();
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      if (line["kind"] == "sound_played") journal.push_back("sound " + line["clip"].get<std::string>());
    });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    EngineTest::TearDown();
    gJournal = nullptr;
  }
  std::shared_ptr<TestAnimal> Animal(const std::string& voice, const std::string& sound) {
    auto a = engine::GameObject::Create(voice)->AddComponent<TestAnimal>();
    a->Talks.AudioFileName = voice;
    a->MainSound = engine::AudioClip::LoadAsset(sound);
    RunFrames(1);
    return a;
  }
  std::vector<std::string> journal;
};

TEST_F(EntityBaseP5Test, TalkFirstSaysTheNameThenRunsActionAndMainSoundTogether) {
  auto cow = Animal("cow", "audio/cow");
  auto run = cow->RunAnimationTalkFirst(false, true);
  RunFrames(400);
  EXPECT_TRUE(run.IsCompleted());
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], "sound Talks/cow_english");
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
  auto lamb = Animal("goat", "audio/goat");
  lamb->Parent = sheep->gameObject();
  auto first = sheep->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  journal.clear();
  auto second = lamb->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound Talks/goat_english"), 0);
  ActiveGameObjectController::AnimalNameSound = "someone else";
  auto third = lamb->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound Talks/goat_english"), 1);
}

TEST_F(EntityBaseP5Test, RandomActionNeverRepeatsWithTwoAndAlwaysPicksTheOnlyOne) {
  auto cow = Animal("cow", "audio/cow");
  for (int i = 0; i < 8; ++i) {
    auto run = cow->RunRandomAction();
    RunFrames(30);
  }
  ASSERT_EQ(journal.size(), 8u);
  for (std::size_t i = 1; i < journal.size(); ++i) EXPECT_NE(journal[i], journal[i - 1]);
  journal.clear();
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
  RunFrames(1);
  for (int i = 0; i < 600 && journal.back().rfind("action", 0) != 0; ++i) RunFrames(1);  // until the action runs
  auto second = cow->RunAnimationTalkFirst(false, false);
  RunFrames(400);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& l) { return l.rfind("action", 0) == 0; }), 1);
}

TEST_F(EntityBaseP5Test, SequenceOutlivingItsObjectEndsWithoutACrash) {
  auto cow = Animal("cow", "audio/cow");
  cow->RunAnimationTalkFirst(false, true).Forget();
  engine::Destroy(cow->gameObject());
  cow.reset();
  RunFrames(400);
  SUCCEED();
}

}  // namespace
