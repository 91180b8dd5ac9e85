/*
 * Checks the fade, clip swap and return of AudioManager, whose menu clip comes from the source
 * itself and not from a field set here. The tests set the source to 0.4 after the first frame and
 * expect that volume again in the menu, with 0.02 in a game scene.
 */
#include "src/core/music/audio_manager.hpp"

#include <gtest/gtest.h>

#include "music_fixture.hpp"

namespace {

class AudioManagerTest : public music_test::MusicTest {
 protected:
  std::shared_ptr<AudioManager> Started(bool withSecondClip) {
    auto player = MakePlayer<AudioManager>();
    if (withSecondClip) player->SecondAudioClip = game;
    RunFrames(1);
    return player;
  }
};

TEST_F(AudioManagerTest, GameSceneFadesOutSwapsToTheSecondClipAndSettlesLow) {
  auto player = Started(true);
  auto music = SourceOf(player);
  music->SetVolume(0.4f);
  ChangeScene("GameSceneFarm", "SceneSelector");

  float before = music->Volume();
  int framesAtFadedVolume = 0;
  while (music->Clip() == menu) {
    ASSERT_LT(framesAtFadedVolume, 8) << "the swap waits at most one 100 ms look";
    RunFrame();
    // From above 0.065 a full step of 0.005 still ends above 0.06, so the exact step is checked
    // only there and not at the end of the fade.
    if (before > 0.065f) {
      EXPECT_NEAR(before - music->Volume(), 0.005f, 1e-4f);
    }
    before = music->Volume();
    if (music->Volume() <= 0.06f) ++framesAtFadedVolume;
  }
  EXPECT_GT(framesAtFadedVolume, 0) << "swapped before the volume was down";
  EXPECT_TRUE(music->IsPlaying());

  RunFrames(60);
  EXPECT_NEAR(music->Volume(), 0.02f, 0.005f);

  ChangeScene("SceneSelector", "GameSceneFarm");
  EXPECT_EQ(music->Clip(), menu);
  // The way back up to 0.4 takes at most 80 steps of 0.005.
  RunFrames(100);
  EXPECT_NEAR(music->Volume(), 0.4f, 0.005f);
}

TEST_F(AudioManagerTest, FromOneGameSceneIntoAnotherAndBackToTheMenuThePlayerGetsTheMainClip) {
  auto player = Started(true);
  auto music = SourceOf(player);
  music->SetVolume(0.4f);
  ChangeScene("GameSceneFarm", "SceneSelector");
  RunFrames(120);
  ASSERT_EQ(music->Clip(), game);
  // A move between game scenes must not make the second clip the one to return to.
  ChangeScene("GameSceneJungle", "GameSceneFarm");
  RunFrames(120);
  EXPECT_EQ(music->Clip(), game);
  ChangeScene("SceneSelector", "GameSceneJungle");
  EXPECT_EQ(music->Clip(), menu);
}

TEST_F(AudioManagerTest, WithoutASecondClipOnlyTheVolumeChanges) {
  auto player = Started(false);
  auto music = SourceOf(player);
  music->SetVolume(0.4f);
  ChangeScene("GameSceneFarm", "SceneSelector");
  RunFrames(120);
  EXPECT_EQ(music->Clip(), menu);
  EXPECT_NEAR(music->Volume(), 0.02f, 0.005f);
}

}  // namespace
