/*
 * Runs the same tests on both player types, so a difference in their shared behaviour shows up as
 * a failure of one type. MusicPlayers takes the player as its type parameter and builds it through
 * the fixture. Members are reached through this because the base class depends on that parameter.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "music_fixture.hpp"
#include "src/core/music/audio_manager.hpp"
#include "src/core/music/audio_manager2.hpp"

// What both players share: one instance per process, kept across scene loads, and the settings.
namespace {

using music_test::MusicTest;

template <class T>
class MusicPlayers : public MusicTest {};
using Players = ::testing::Types<AudioManager, AudioManager2>;
TYPED_TEST_SUITE(MusicPlayers, Players);

TYPED_TEST(MusicPlayers, FirstInstanceSurvivesSceneLoadsAndACopyRemovesItself) {
  auto first = this->template MakePlayer<TypeParam>("Music");
  this->RunFrames(1);
  auto copy = this->template MakePlayer<TypeParam>("Music copy");
  auto copySource = this->SourceOf(copy);
  // The copy gets its frames while the first instance is alive, so it can find that instance and
  // destroy itself.
  this->RunFrames(2);

  EXPECT_TRUE(copy->IsDestroyed());
  EXPECT_TRUE(TypeParam::Instance() == engine::Ref<TypeParam>(first));
  // The copy never played: the only music start is the first instance's.
  EXPECT_FALSE(copySource->IsPlaying());

  // A real scene change, unlike the ChangeScene event, would remove an ordinary object of the old
  // scene.
  engine::SceneManager::CreateEmptyScene("Next");
  this->RunFrames(1);
  EXPECT_FALSE(first->IsDestroyed());
  EXPECT_TRUE(this->SourceOf(first)->IsPlaying());
}

TYPED_TEST(MusicPlayers, SettingsMuteTheMusicAndPauseEverySound) {
  struct Case {
    bool soundOn, musicOn;
    bool musicMuted, allPaused;
  };
  const Case cases[] = {
      {.soundOn = true, .musicOn = true, .musicMuted = false, .allPaused = false},
      {.soundOn = true, .musicOn = false, .musicMuted = true, .allPaused = false},
      {.soundOn = false, .musicOn = true, .musicMuted = true, .allPaused = true},
      {.soundOn = false, .musicOn = false, .musicMuted = true, .allPaused = true},
  };
  auto player = this->template MakePlayer<TypeParam>();
  this->RunFrames(1);
  // The cases run in order on one player. Music off mutes only the music source, while sound off
  // also pauses the listener, whatever the music switch says.
  for (const auto& c : cases) {
    GlobalSettings::SoundOn = c.soundOn;
    GlobalSettings::MusicOn = c.musicOn;
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, "SoundOn"));
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << " music " << c.musicOn);
    // No frame runs after the event, so the player has to apply the settings while the event is
    // being published.
    EXPECT_EQ(this->SourceOf(player)->Mute(), c.musicMuted);
    EXPECT_EQ(engine::AudioListener::Pause(), c.allPaused);
  }
}

TYPED_TEST(MusicPlayers, AFadeOvertakenByTheWayBackKeepsTheMenuLoop) {
  auto player = this->template MakePlayer<TypeParam>();
  player->SecondAudioClip = this->game;
  if constexpr (std::is_same_v<TypeParam, AudioManager2>) player->MainAudioClip = this->menu;
  this->RunFrames(1);
  this->SourceOf(player)->SetVolume(0.4f);

  this->ChangeScene("GameSceneFarm", "SceneSelector");
  // Five steps of 0.005 take the volume from 0.4 only to about 0.375, so the swap is still pending
  // when the way back is announced.
  this->RunFrames(5);  // still fading
  this->ChangeScene("SceneSelector", "GameSceneFarm");
  // Long enough for a swap left over from the first fade to show itself.
  this->RunFrames(240);
  EXPECT_EQ(this->SourceOf(player)->Clip(), this->menu);

  // The next visit swaps once, and the way back after it finds the menu loop again.
  this->ChangeScene("GameSceneFarm", "SceneSelector");
  this->RunFrames(240);
  EXPECT_EQ(this->SourceOf(player)->Clip(), this->game);
  this->ChangeScene("SceneSelector", "GameSceneFarm");
  this->RunFrames(240);
  EXPECT_EQ(this->SourceOf(player)->Clip(), this->menu);
}

}  // namespace
