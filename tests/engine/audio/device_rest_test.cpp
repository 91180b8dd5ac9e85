#include "engine/audio/device_rest.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <vector>

#include "audio_fixture.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer_channels.hpp"
#include "engine/audio/resources.hpp"
#include "engine/core/game_object.hpp"

namespace engine::test {
namespace {

constexpr double kLongClipSeconds = 5.0;
constexpr double kRest = DeviceRest::kSilenceBeforeRestSeconds;

// The first buffer the mixer puts out with anything in it, as the device gets it.
struct FirstSoundHeard {
  std::mutex mutex;
  std::condition_variable heard;
  std::vector<std::int16_t> samples;

  static void SDLCALL Capture(void* self, Uint8* stream, int bytes) {
    auto& s = *static_cast<FirstSoundHeard*>(self);
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(bytes) / 2);
    std::memcpy(buffer.data(), stream, buffer.size() * 2);
    const std::lock_guard lock(s.mutex);
    if (!s.samples.empty()) return;
    for (const auto sample : buffer)
      if (sample != 0) {
        s.samples = std::move(buffer);
        s.heard.notify_all();
        return;
      }
  }
};

class DeviceRestTest : public AudioTest {
 protected:
  std::shared_ptr<AudioSource> Source() { return GameObject::Create("sound")->AddComponent<AudioSource>(); }

  // Nothing heard for long enough, on a clock of the test's own.
  void Rest() {
    DeviceRest::Update(false, 100.0);
    DeviceRest::Update(false, 100.0 + kRest);
  }

  // `clip` played as a tap plays it: the first buffer with anything in it must be its start.
  void ExpectHeardFromItsStart(const std::shared_ptr<AudioClip>& clip) {
    FirstSoundHeard first;
    SoundMixer::SetPostMix(FirstSoundHeard::Capture, &first);
    Source()->PlayOneShot(clip);
    EXPECT_FALSE(DeviceRest::Resting());
    std::vector<std::int16_t> heard;
    {
      std::unique_lock lock(first.mutex);
      first.heard.wait_for(lock, std::chrono::seconds(10), [&] { return !first.samples.empty(); });
      heard = first.samples;
    }
    SoundMixer::SetPostMix(nullptr, nullptr);
    ASSERT_FALSE(heard.empty()) << "the mixer's thread never woke";
    const auto samples = clip->Samples();
    ASSERT_GE(samples.size(), heard.size());
    EXPECT_EQ(heard,
              std::vector<std::int16_t>(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(heard.size())));
  }
};

TEST_F(DeviceRestTest, RestsOnceNothingIsHeardForThreeBuffersAndWakesForWhatIsHeard) {
  ASSERT_TRUE(AudioDevice::IsOpen());
  DeviceRest::Update(false, 100.0);
  DeviceRest::Update(false, 100.0 + kRest / 2);
  EXPECT_FALSE(DeviceRest::Resting()) << "the last buffers of a sound may still be going out";
  DeviceRest::Update(true, 100.0 + kRest);
  DeviceRest::Update(false, 100.0 + kRest * 1.5);
  EXPECT_FALSE(DeviceRest::Resting()) << "a sound heard meanwhile starts the wait again";
  DeviceRest::Update(false, 100.0 + kRest * 2.5);
  EXPECT_TRUE(DeviceRest::Resting());
  DeviceRest::Update(true, 100.0 + kRest * 3);
  EXPECT_FALSE(DeviceRest::Resting());
}

// What keeps the device awake: anything that is heard or may still end. A muted loop never
// ends and is not heard; during the global pause nothing moves.
TEST_F(DeviceRestTest, OnlyMutedLoopsAndTheGlobalPauseCountAsSilence) {
  auto clip = MakeClip("audio/long", kLongClipSeconds);
  auto music = MakeClip("audio/music/menu", kLongClipSeconds);
  const struct {
    const char* what;
    bool loop;
    bool music;
    float volume;
    bool paused;
    bool audible;
  } cases[] = {
      {"a one-shot", false, false, 1.0f, false, true},
      {"a muted one-shot, which must still end", false, false, 0.0f, false, true},
      {"a muted loop", true, false, 0.0f, false, false},
      {"muted music", true, true, 0.0f, false, false},
      {"music", true, true, 0.5f, false, true},
      {"a one-shot during the global pause", false, false, 1.0f, true, false},
  };
  EXPECT_FALSE(MixerChannels::Audible()) << "nothing playing";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = Source();
    source->SetClip(c.music ? music : clip);
    source->SetLoop(c.loop);
    source->SetVolume(c.volume);
    AudioListener::SetPause(c.paused);
    source->Play();
    EXPECT_EQ(MixerChannels::Audible(), c.audible);
    AudioListener::SetPause(false);
    source->Stop();
  }
}

TEST_F(DeviceRestTest, UnmutingOrResumingWhatRestsWakesTheDevice) {
  auto music = Source();
  music->SetClip(MakeClip("audio/music/menu", kLongClipSeconds));
  music->SetLoop(true);
  music->SetMute(true);
  music->Play();
  Rest();
  ASSERT_TRUE(DeviceRest::Resting());
  music->SetMute(false);
  EXPECT_FALSE(DeviceRest::Resting());

  AudioListener::SetPause(true);
  Rest();
  ASSERT_TRUE(DeviceRest::Resting());
  AudioListener::SetPause(false);
  EXPECT_FALSE(DeviceRest::Resting());
}

// The mixer's thread sleeps while the device rests; a tap's sound must reach the device from
// its first sample, in the first buffer mixed after it was asked for.
TEST_F(DeviceRestTest, ASoundAskedForWhileTheDeviceRestsStartsWhole) {
  auto clip = MakeClip("audio/tap", kLongClipSeconds);
  ASSERT_TRUE(clip && !clip->Samples().empty());
  Rest();
  ASSERT_TRUE(DeviceRest::Resting());
  ExpectHeardFromItsStart(clip);
}

// The resting device's lock is held by the main thread while voices are decoded aside and the
// main thread waits for the one a tap asks for: the decoding must not need that lock. The
// voice is asked for beside the test, so that a decode stuck on the lock fails it, not hangs it.
TEST_F(DeviceRestTest, AVoiceDecodedAsideWhileTheDeviceRestsIsTakenAndHeardWhole) {
  std::filesystem::create_directories(root / "resources/Talks");
  std::filesystem::copy_file(std::filesystem::path(TAPFARM_TEST_DIR) / "engine/audio/fixtures/tone_half_second.ogg",
                             root / "resources/Talks/cow_english.ogg");
  Rest();
  ASSERT_TRUE(DeviceRest::Resting());
  Resources::PreloadAudioClip("Talks/cow_english");
  auto taken = std::async(std::launch::async, [] { return Resources::LoadAudioClip("Talks/cow_english"); });
  if (taken.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    DeviceRest::Wake();  // lets the decode and the wait for it end
    taken.wait();
    FAIL() << "the voice's decode waited for the resting device";
  }
  const auto voice = taken.get();
  ASSERT_TRUE(voice && voice->Decoded() && !voice->Samples().empty());
  EXPECT_TRUE(DeviceRest::Resting()) << "taking a voice is not hearing it";
  ExpectHeardFromItsStart(voice);
}

}  // namespace
}  // namespace engine::test
