/*
 * Drives an AudioManager2 frame by frame and checks which clip its source holds and how loud it
 * is. Started builds a player whose two volumes differ, 0.3 and 0.15, so a reading shows which
 * target is in force. A test then announces a scene through ChangeScene and runs frames, because a
 * fade moves by 0.005 per frame. The trace is recorded only where starts of a clip have to be
 * counted.
 */
#include "src/core/music/audio_manager2.hpp"

#include <gtest/gtest.h>

#include "engine/log/trace.hpp"
#include "music_fixture.hpp"

namespace {

class AudioManager2Test : public music_test::MusicTest {
 protected:
  std::shared_ptr<AudioManager2> Started(bool withSecondClip = true) {
    auto player = MakePlayer<AudioManager2>();
    player->MainClipVolume = 0.3f;
    player->SecondClipVolume = 0.15f;
    player->MainAudioClip = menu;
    if (withSecondClip) player->SecondAudioClip = game;
    // The volumes and clips are set before this frame, so the player's start already finds them.
    RunFrames(1);
    return player;
  }
  // Counts every start of a clip of `clip`.
  int Starts(const std::shared_ptr<engine::AudioClip>& clip) const {
    int n = 0;
    for (const auto& line : trace)
      if (line["kind"] == "sound_played" && line["clip"] == clip->Path()) ++n;
    return n;
  }
  void RecordTrace() {
    engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is removed before the fixture is torn down.
    engine::Trace::SetSink(nullptr);
    MusicTest::TearDown();
  }
  std::vector<nlohmann::json> trace;
};

TEST_F(AudioManager2Test, StartsAtTheMainVolumeAtOnce) {
  auto player = Started();
  EXPECT_FLOAT_EQ(SourceOf(player)->Volume(), 0.3f);
  EXPECT_TRUE(SourceOf(player)->IsPlaying());
}

TEST_F(AudioManager2Test, IntoAGameSceneFadesToSilenceBeforeTheSecondClip) {
  auto player = Started();
  auto music = SourceOf(player);
  ChangeScene("GameSceneFarm", "SceneSelector");

  int framesAtFadedVolume = 0;
  while (music->Clip() == menu) {
    ASSERT_LT(framesAtFadedVolume, 8) << "the swap waits at most one 100 ms look";
    RunFrame();
    // Frames count only once the volume is down to 0.06, so the limit of 8 covers the wait for the
    // swap and not the fade.
    if (music->Volume() <= 0.06f) ++framesAtFadedVolume;
  }
  EXPECT_GT(framesAtFadedVolume, 0);
  RunFrames(60);
  EXPECT_EQ(music->Clip(), game);
  EXPECT_NEAR(music->Volume(), 0.15f, 0.005f);
}

TEST_F(AudioManager2Test, BackFromAGameSceneRestartsTheMainClipFromSilence) {
  auto player = Started();
  auto music = SourceOf(player);
  ChangeScene("GameSceneFarm", "SceneSelector");
  RunFrames(120);
  ASSERT_EQ(music->Clip(), game);

  ChangeScene("SceneSelector", "GameSceneFarm");
  EXPECT_EQ(music->Clip(), menu);
  EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
  RunFrame();
  EXPECT_NEAR(music->Volume(), 0.005f, 1e-4f);
  // Rising from 0 to 0.3 in steps of 0.005 takes 60 frames, so 80 leave some room.
  RunFrames(80);
  EXPECT_NEAR(music->Volume(), 0.3f, 0.005f);
}

TEST_F(AudioManager2Test, BetweenMenusTheMusicGoesOnUntouched) {
  auto player = Started();
  auto music = SourceOf(player);
  // Recording begins after the first start, so a count of 0 means that the scene change did not
  // restart the clip.
  RecordTrace();
  RunFrames(3);
  ChangeScene("SceneSelector", "Menu");
  RunFrames(3);
  EXPECT_EQ(Starts(menu), 0);
  EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
}

TEST_F(AudioManager2Test, WithoutASecondClipTheMainClipPlaysOnQuieter) {
  auto player = Started(false);
  auto music = SourceOf(player);
  ChangeScene("GameSceneFarm", "SceneSelector");
  RunFrames(120);
  EXPECT_EQ(music->Clip(), menu);
  EXPECT_NEAR(music->Volume(), 0.15f, 0.005f);
}

TEST_F(AudioManager2Test, TheSwappedClipIsPutBackWhenSomethingElseTakesTheSource) {
  auto player = Started();
  auto music = SourceOf(player);
  ChangeScene("GameSceneFarm", "SceneSelector");
  RunFrames(120);
  // Stands for other code that takes over the source; one frame must be enough to undo it.
  music->SetClip(menu);
  RunFrame();
  EXPECT_EQ(music->Clip(), game);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManager2Test, TheVolumesOutliveTheInstance) {
  auto player = Started();
  SourceOf(player)->SetVolume(0.2f);
  RunFrame();
  engine::Destroy(player->gameObject());
  RunFrame();

  auto next = MakePlayer<AudioManager2>("Music again");
  next->MainClipVolume = 0.1f;
  RunFrame();
  // The class-wide set point is already there, so the new instance does not jump to its own.
  EXPECT_FLOAT_EQ(SourceOf(next)->Volume(), 1.0f - 0.005f);
}

}  // namespace
