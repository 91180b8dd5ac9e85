/*
 * Plays a real clip through SoundManager while stepping frames, and checks what reached the trace,
 * how many temporary sound objects are loaded and when the returned tasks complete. The fixture's
 * trace sink turns each sound_played line into an entry in two parallel lists, the clip and the
 * object that asked. Run lengths are worked out from the clip's length at 60 frames a second, with
 * a few to spare. The last tests cover voices chosen by the current language, which is global
 * state and is reset after use.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/trace.hpp"
#include "src/core/audio/localized_sounds.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/language_enum.hpp"
#include "support/engine_fixture.hpp"

namespace {

// The sink captures the fixture, so TearDown takes it off before the fixture goes. If the clip
// cannot be loaded, SetUp fails and the test body is skipped.
class SoundManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      if (line["kind"] != "sound_played") return;
      played.push_back(line["clip"].get<std::string>());
      askedBy.push_back(line["object"].get<std::string>());
    });
    clip = engine::AudioClip::LoadAsset("audio/cow");
    ASSERT_TRUE(clip);
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    EngineTest::TearDown();
  }
  int SoundObjects() {
    int n = 0;
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) { n += o.Name() == "sound" && !o.IsDestroyed(); });
    return n;
  }
  std::vector<std::string> played;
  std::vector<std::string> askedBy;  // the trace's object of each clip played
  std::shared_ptr<engine::AudioClip> clip;
};

// A component that owns its player, as every sound-making component does.
class Speaker : public engine::Component {
 public:
  SoundManager player{*this};
};

// With a limit of 100 ms the call at 0 is played, the one 3 frames in (50 ms) is dropped, and the
// one 8 frames in (about 133 ms) is played, which makes 2.
TEST_F(SoundManagerTest, ReplayIntervalDropsCallsThatComeTooSoon) {
  SoundManager player;
  player.MinimumTimeDurationToReplayInMsec = 100.0f;
  // Calls at 0, 50 and 120 ms (frames of 1/60 s: 0, 3, 8 frames in).
  const int callFrames[] = {0, 3, 8};
  int frame = 0;
  for (int at : callFrames) {
    for (; frame < at; ++frame) RunFrames(1);
    player.PlayOnce(clip, {}, 1.0f).Forget();
  }
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(SoundManagerTest, MissingClipStillCountsAsAnAcceptedCall) {
  SoundManager player;
  player.MinimumTimeDurationToReplayInMsec = 100.0f;
  // The null clip plays nothing and its task is complete at once, yet the call starts the replay
  // interval, so the real clip asked for in the same frame is dropped.
  auto missing = player.PlayOnce(nullptr, {}, 1.0f);
  EXPECT_TRUE(missing.IsCompleted());
  player.PlayOnce(clip, {}, 1.0f).Forget();
  EXPECT_TRUE(played.empty());
}

TEST_F(SoundManagerTest, TaskEndsWithTheClipAndTheSoundObjectGoes) {
  SoundManager player;
  auto task = player.PlayOnce(clip, {}, 0.5f);
  EXPECT_EQ(SoundObjects(), 1);
  // The cast rounds down, so a 1.25 s clip would give 75 + 2 = 77 frames; the extra two make up
  // for the part cut off and leave time for the task to end.
  const int frames = static_cast<int>(clip->Length() * 60.0f) + 2;
  RunFrames(frames);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(SoundObjects(), 0);
}

TEST_F(SoundManagerTest, CancelledWaitEndsAtTheNextTestAndLeavesTheClipPlaying) {
  SoundManager player;
  engine::CancellationTokenSource owner;
  auto task = player.PlayOnce(clip, owner.Token(), 1.0f);
  RunFrames(2);
  owner.Cancel();
  // Cancelling ends only the wait: a frame later the task is complete while the sound object is
  // still loaded.
  RunFrames(1);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(SoundObjects(), 1);  // goes with its scene
}

TEST_F(SoundManagerTest, OverlappingCallsEachGetTheirOwnObject) {
  SoundManager player;
  player.PlayOnce(clip, {}, 1.0f).Forget();
  player.PlayOnce(clip, {}, 1.0f).Forget();
  EXPECT_EQ(SoundObjects(), 2);
}

TEST_F(SoundManagerTest, PlayFewTimesPlaysBackToBackOnOneObject) {
  SoundManager player;
  auto task = player.PlayFewTimes(clip, {}, 3);
  EXPECT_EQ(SoundObjects(), 1);
  RunFrames(static_cast<int>(clip->Length() * 60.0f * 3) + 6);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(played.size(), 3u);
  EXPECT_EQ(SoundObjects(), 0);
}

// A cancelled token shortens the waits and not the count, so all three plays are traced. In the
// first case that happens within the call, before a frame has run.
TEST_F(SoundManagerTest, PlayFewTimesAfterCancellationPlaysTheRestWithoutWaiting) {
  struct Case {
    const char* name;
    int framesBeforeCancel;  // -1: cancelled before the call
  };
  const Case cases[] = {{"cancelled before", -1}, {"cancelled during the first", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    played.clear();
    engine::CancellationTokenSource owner;
    if (c.framesBeforeCancel < 0) owner.Cancel();
    SoundManager player;
    auto task = player.PlayFewTimes(clip, owner.Token(), 3);
    if (c.framesBeforeCancel >= 0) {
      RunFrames(c.framesBeforeCancel);
      owner.Cancel();
      RunFrames(1);  // the running wait ends at its next test
    }
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(played.size(), 3u);
    RunFrames(1);  // removal is deferred to the frame's end
    EXPECT_EQ(SoundObjects(), 0);
  }
}

TEST_F(SoundManagerTest, TheTraceNamesTheOwnerThatAskedForTheClipNotTheTemporaryObject) {
  auto farm = engine::GameObject::Create("Farm");
  auto cow = engine::GameObject::Create("Cow", farm->transform());
  auto& player = cow->AddComponent<Speaker>()->player;
  player.PlayOnce(clip, {}, 1.0f).Forget();
  player.PlayFewTimes(clip, {}, 2).Forget();
  // The two calls overlap, so two clip lengths cover both, and the three entries are one from
  // PlayOnce and two from PlayFewTimes.
  RunFrames(static_cast<int>(clip->Length() * 60.0f * 2) + 6);
  EXPECT_EQ(askedBy, (std::vector<std::string>{"Farm/Cow", "Farm/Cow", "Farm/Cow"}));
}

TEST_F(SoundManagerTest, PlayFewTimesEndsQuietlyWhenItsSoundObjectGoesWithTheScene) {
  SoundManager player;
  auto task = player.PlayFewTimes(clip, {}, 3);
  RunFrames(2);
  engine::SceneManager::CreateEmptyScene("Next");
  // Time enough for all three plays, so a count of 1 shows that the remaining two were dropped
  // when the object went.
  RunFrames(static_cast<int>(clip->Length() * 60.0f * 3) + 6);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(played.size(), 1u);
  EXPECT_TRUE(logged.empty());
}

TEST(LocalizedSoundsTest, VoicePathFollowsTheCurrentLanguage) {
  struct Case {
    std::optional<LanguageEnum> language;
    const char* path;
  };
  // With no language set the path falls back to English.
  const Case cases[] = {{std::nullopt, "Talks/cow_english"},
                        {LanguageEnum::Brazilian, "Talks/cow_brazilian"},
                        {LanguageEnum::German, "Talks/cow_german"}};
  for (const auto& c : cases) {
    GlobalSettings::CurrentLanguage = c.language;
    LocalizedSounds sounds{"cow", ""};
    EXPECT_EQ(sounds.ResourcePath(), c.path);
  }
  GlobalSettings::CurrentLanguage.reset();
  LocalizedSounds missing{"no_such_voice", ""};
  EXPECT_EQ(missing.Get(), nullptr);
}

// A parent trying the languages one after another, and back: only the language now spoken
// keeps its voices decoded, and each language's voice is its own.
class LocalizedVoicesTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    GlobalSettings::CurrentLanguage.reset();
    EngineTest::TearDown();
  }
};

TEST_F(LocalizedVoicesTest, SwitchingLanguagesKeepsOnlyTheCurrentLanguagesVoices) {
  const char* names[] = {"cow", "pig", "sheep"};
  for (const char* name : names) {
    LocalizedSounds read;
    engine::FieldReader reader;
    engine::FieldCodec<LocalizedSounds>::Read(nlohmann::json{{"AudioFileName", name}}, read, reader);
  }
  const LanguageEnum tried[] = {LanguageEnum::English, LanguageEnum::Polish,    LanguageEnum::Russian,
                                LanguageEnum::Spanish, LanguageEnum::German,    LanguageEnum::Hindi,
                                LanguageEnum::Arabic,  LanguageEnum::Brazilian, LanguageEnum::Italian,
                                LanguageEnum::French};
  // A weak pointer watches the last voice without keeping it loaded. On the first pass it is empty
  // and counts as expired; later, "said" has gone out of scope, so a voice still alive is held
  // elsewhere.
  std::weak_ptr<engine::AudioClip> previous;
  for (int round = 0; round < 3; ++round)
    for (const auto language : tried) {
      GlobalSettings::CurrentLanguage = language;
      LocalizedSounds cow{"cow", ""};
      const auto said = cow.Get();
      ASSERT_NE(said, nullptr) << LanguageName(language);
      EXPECT_TRUE(said->Decoded());
      EXPECT_EQ(said->Path(), cow.ResourcePath());
      EXPECT_TRUE(previous.expired()) << "the voice of the language before is still held";
      // At most one clip a name: 3, against 30 if each of the ten languages kept its own.
      EXPECT_LE(engine::AudioClip::ResourcesHeld(), std::size(names)) << LanguageName(language);
      previous = said;
    }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
