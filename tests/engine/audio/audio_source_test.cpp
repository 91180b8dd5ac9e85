#include <gtest/gtest.h>

#include "audio_fixture.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer_channels.hpp"
#include "engine/audio/resources.hpp"
#include "engine/core/game_object.hpp"

namespace engine::test {
namespace {

// Clips last long enough in real time that the dummy device cannot finish one mid-test.
constexpr double kLongClipSeconds = 5.0;

class AudioSourceTest : public AudioTest {
 protected:
  std::shared_ptr<AudioSource> SourceOn(const std::string& name, const std::shared_ptr<Transform>& parent = nullptr) {
    auto object = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    auto source = object->AddComponent<AudioSource>();
    return source;
  }
};

TEST_F(AudioSourceTest, OneShotsStartedTogetherAllPlay) {
  auto clip = MakeClip("audio/long", kLongClipSeconds);
  ASSERT_NE(clip, nullptr);
  std::vector<std::shared_ptr<AudioSource>> sources;
  for (int i = 0; i < 6; ++i) {
    sources.push_back(SourceOn("sound"));
    sources.back()->PlayOneShot(clip, 1.0f);
  }
  sources[0]->PlayOneShot(clip, 0.5f);
  sources[0]->PlayOneShot(clip, 0.5f);
  Engine::RunFrame();
  for (const auto& s : sources) EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(ChannelsPlaying(), 8);
  EXPECT_EQ(TraceOf("sound_played").size(), 8u);
}

// A storm of sounds fills every channel: the oldest one-shot makes way for the newest, so the
// tap just made is heard; loops (music, ambience) are never cut for a one-shot.
TEST_F(AudioSourceTest, WithEveryChannelBusyTheOldestOneShotMakesWayButNoLoopDoes) {
  auto clip = MakeClip("audio/long", kLongClipSeconds);
  const struct {
    const char* what;
    bool loops;
  } cases[] = {{"every channel holds a loop", true}, {"every channel holds a one-shot", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::shared_ptr<AudioSource>> sources;
    for (int i = 0; i < AudioDevice::kChannels; ++i) {
      sources.push_back(SourceOn("sound"));
      if (c.loops) {
        sources.back()->SetClip(clip);
        sources.back()->SetLoop(true);
        sources.back()->Play();
      } else {
        sources.back()->PlayOneShot(clip, 1.0f);
      }
    }
    const auto newest = SourceOn("newest");
    newest->PlayOneShot(clip, 1.0f);
    EXPECT_EQ(newest->IsPlaying(), !c.loops);
    EXPECT_EQ(sources.front()->IsPlaying(), c.loops) << "the oldest";
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_EQ(ChannelsPlaying(), AudioDevice::kChannels);
    EXPECT_EQ(Logged("every channel holds a loop"), c.loops);
    MixerChannels::StopAll();
    logged.clear();
  }
}

TEST_F(AudioSourceTest, PlayStopAndAClipChangeEndTheSourcesOwnClip) {
  auto clip = MakeClip("audio/long", kLongClipSeconds);
  auto other = MakeClip("audio/other", kLongClipSeconds);
  auto source = SourceOn("Music");
  EXPECT_FALSE(source->IsPlaying());
  source->Play();  // no clip: nothing
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  source->Play();  // from the start again, still on one channel
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(ChannelsPlaying(), 1);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->SetClip(other);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(ChannelsPlaying(), 0);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEveryClipAndThoseStartedDuringIt) {
  auto clip = MakeClip("audio/long", kLongClipSeconds);
  auto music = SourceOn("Music");
  music->SetClip(clip);
  music->Play();
  for (int i = 0; i < 6; ++i) Engine::RunFrame();
  const float before = music->Time();
  EXPECT_NEAR(before, 6.0f / 60.0f, 1e-3);

  AudioListener::SetPause(true);
  SourceOn("sound")->PlayOneShot(clip, 1.0f);
  for (int i = 0; i < 30; ++i) Engine::RunFrame();
  EXPECT_TRUE(AudioListener::Pause());
  EXPECT_EQ(ChannelsPaused(), 2);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Time(), before);

  AudioListener::SetPause(false);
  EXPECT_EQ(ChannelsPaused(), 0);
  EXPECT_EQ(ChannelsPlaying(), 2);
  Engine::RunFrame();
  EXPECT_NEAR(music->Time(), before + 1.0f / 60.0f, 1e-3);
}

// Music plays on the mixer's one music stream, not on a channel, and must still follow the
// source: volume, mute, loop, the global pause, stop; a second track takes the stream over.
TEST_F(AudioSourceTest, MusicFollowsItsSourceOnTheMusicStream) {
  auto menu = MakeClip("audio/music/menu", kLongClipSeconds);
  auto game = MakeClip("audio/music/game", kLongClipSeconds);
  ASSERT_TRUE(menu && menu->Stream() && game && game->Stream());
  auto music = SourceOn("Music");
  music->SetClip(menu);
  music->SetLoop(true);
  music->SetVolume(0.4f);
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(SoundMixer::MusicPlaying(), 1);
  EXPECT_EQ(ChannelsPlaying(), 0);
  EXPECT_EQ(SoundMixer::MusicVolume(), 51);
  music->SetMute(true);
  EXPECT_EQ(SoundMixer::MusicVolume(), 0);
  music->SetMute(false);

  for (int i = 0; i < 6; ++i) Engine::RunFrame();
  AudioListener::SetPause(true);
  EXPECT_EQ(SoundMixer::MusicPaused(), true);
  const float paused = music->Time();
  for (int i = 0; i < 30; ++i) Engine::RunFrame();
  EXPECT_FLOAT_EQ(music->Time(), paused);
  AudioListener::SetPause(false);
  EXPECT_EQ(SoundMixer::MusicPaused(), false);
  EXPECT_NEAR(paused, 6.0f / 60.0f, 1e-3);

  auto other = SourceOn("Other");
  other->SetClip(game);
  other->Play();
  EXPECT_FALSE(music->IsPlaying()) << "one music stream";
  EXPECT_TRUE(other->IsPlaying());
  music->Stop();  // a stale stop leaves the new track alone
  EXPECT_TRUE(other->IsPlaying());
  other->Stop();
  EXPECT_FALSE(other->IsPlaying());
  EXPECT_EQ(SoundMixer::MusicPlaying(), 0);
  EXPECT_EQ(TraceOf("sound_played").size(), 2u);
}

// The silent device of a headless run plays in real time while the virtual clock runs far
// ahead: a play ends after its clip's length of the virtual clock (the global pause not
// counted), so whatever waits for a sound's end does so the same way on every run.
TEST_F(AudioSourceTest, OnTheVirtualClockAPlayEndsAfterItsClipsLength) {
  auto clip = MakeClip("audio/long", kLongClipSeconds);
  auto track = MakeClip("audio/music/track", kLongClipSeconds);
  const int lengthFrames = static_cast<int>(kLongClipSeconds * 60);
  const struct {
    const char* what;
    const std::shared_ptr<AudioClip>& clip;
    bool oneShot;
    bool loop;
    int pausedFrames;
  } cases[] = {
      {.what = "a one-shot", .clip = clip, .oneShot = true, .loop = false, .pausedFrames = 0},
      {.what = "the source's own clip", .clip = clip, .oneShot = false, .loop = false, .pausedFrames = 0},
      {.what = "streamed music", .clip = track, .oneShot = false, .loop = false, .pausedFrames = 0},
      {.what = "a one-shot held by the pause", .clip = clip, .oneShot = true, .loop = false, .pausedFrames = 90},
      {.what = "a loop never ends", .clip = clip, .oneShot = false, .loop = true, .pausedFrames = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = SourceOn("sound");
    if (c.oneShot) {
      source->PlayOneShot(c.clip, 1.0f);
    } else {
      source->SetClip(c.clip);
      source->SetLoop(c.loop);
      source->Play();
    }
    RunFrames(lengthFrames / 2);
    AudioListener::SetPause(c.pausedFrames > 0);
    RunFrames(c.pausedFrames);
    AudioListener::SetPause(false);
    RunFrames(lengthFrames - lengthFrames / 2 - 2);
    EXPECT_TRUE(source->IsPlaying()) << "just before its end";
    RunFrames(3);
    EXPECT_EQ(source->IsPlaying(), c.loop) << "just after it";
    EXPECT_EQ(ChannelsPlaying() + SoundMixer::MusicPlaying(), c.loop ? 1 : 0) << "its channel is free again";
    MixerChannels::StopAll();
    Destroy(source->gameObject());
  }
}

// A clip that outlives its owner: one-shots play on, the owner's own looping clip stops.
TEST_F(AudioSourceTest, DestroyingTheOwnerStopsItsOwnClipAndLetsOneShotsPlayOn) {
  auto loopSource = SourceOn("Radio");
  loopSource->SetClip(MakeClip("audio/loop", kLongClipSeconds));
  loopSource->SetLoop(true);
  loopSource->Play();
  auto shotSource = SourceOn("sound");
  shotSource->PlayOneShot(MakeClip("audio/shot", kLongClipSeconds), 1.0f);
  EXPECT_EQ(ChannelsPlaying(), 2);

  Destroy(loopSource->gameObject());
  Destroy(shotSource->gameObject());
  Engine::RunFrame();
  loopSource.reset();
  shotSource.reset();
  // Nothing but the playing channel still holds the one-shot's samples now.
  AudioClip::ClearCache();
  EXPECT_EQ(ChannelsPlaying(), 1);
  Engine::RunFrame();
  EXPECT_EQ(ChannelsPlaying(), 1);
}

TEST_F(AudioSourceTest, EveryStartedClipIsTracedWithItsVolumeAndOwner) {
  auto clip = MakeClip("audio/moo", 0.2);
  WriteWav(root / "resources/Talks/cow_german.wav", 44100, 1, 4410);
  auto farm = GameObject::Create("Farm");
  auto cow = SourceOn("Cow", farm->transform());
  cow->SetVolume(0.8f);
  cow->SetClip(clip);
  cow->Play();
  cow->PlayOneShot(Resources::LoadAudioClip("Talks/cow_german"), 0.5f);
  cow->PlayOneShot(nullptr, 1.0f);  // a missing voice: nothing, not even a line
  cow->SetMute(true);
  cow->PlayOneShot(clip, 1.0f);  // muted sources still start their clips, unheard

  const auto lines = TraceOf("sound_played");
  ASSERT_EQ(lines.size(), 3u);
  const std::pair<const char*, double> expected[] = {{"audio/moo", 0.8}, {"Talks/cow_german", 0.4}, {"audio/moo", 0.8}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["clip"], expected[i].first) << i;
    EXPECT_NEAR(lines[i]["volume"].get<double>(), expected[i].second, 1e-6) << i;
    EXPECT_EQ(lines[i]["object"], "Farm/Cow") << i;
  }
}

TEST_F(AudioSourceTest, SceneFileSetsTheFieldsAndPlayOnAwakeStartsTheClip) {
  MakeClip("audio/music", kLongClipSeconds);
  std::filesystem::create_directories(root / "scenes");
  std::ofstream(root / "scenes/AudioScene.json") << R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "Clip": "audio/music", "Volume": 0.4,
                                      "Loop": true, "PlayOnAwake": true, "MaxDistance": 600}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "Clip": "audio/music", "PlayOnAwake": false}]}
  ]})";
  ASSERT_TRUE(SceneManager::LoadScene("AudioScene"));
  Engine::RunFrame();
  auto music = GameObject::Find("Music")->GetComponent<AudioSource>();
  auto quiet = GameObject::Find("Quiet")->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
  EXPECT_TRUE(music->Loop());
  EXPECT_FLOAT_EQ(music->MaxDistance(), 600.0f);
  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_EQ(quiet->Clip(), music->Clip());
}

}  // namespace
}  // namespace engine::test
