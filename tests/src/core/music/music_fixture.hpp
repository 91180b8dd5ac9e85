/*
 * Gives the music tests an engine, two loaded clips and a source with a player on one object. A
 * test makes a player, runs a frame to start it, publishes scene changes and reads the source.
 * Settings and the volumes kept by AudioManager2 are static, so they are reset both before and
 * after each test.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/music/audio_manager2.hpp"
#include "src/core/settings/global_settings.hpp"
#include "support/engine_fixture.hpp"

namespace music_test {

// An engine with the two music loops of the game, and a way to announce scene changes.
class MusicTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GlobalSettings::ResetToDefaults();
    AudioManager2::ForgetVolumes();
    menu = engine::AudioClip::LoadAsset("audio/music/menu");
    game = engine::AudioClip::LoadAsset("audio/music/game");
    // Without both clips the comparisons in the tests would mean nothing, so a failed load ends
    // the test here.
    ASSERT_TRUE(menu && game);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::AudioListener::Reset();
    GlobalSettings::ResetToDefaults();
    AudioManager2::ForgetVolumes();
  }

  // A root object with a music source holding the menu loop and the player T; started.
  template <class T>
  std::shared_ptr<T> MakePlayer(const std::string& name = "Music") {
    auto object = engine::GameObject::Create(name);
    auto source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    // The source is complete before the player is added, so the player finds the menu loop on it.
    source->SetClip(menu);
    auto player = object->AddComponent<T>();
    return player;
  }

  void RunFrame() { RunFrames(1); }

  static void ChangeScene(const std::string& newScene, const std::string& prevScene) {
    // Only the event is published; no scene is loaded, so objects stay alive.
    Events::EventAggregator::Instance().PublishEvent(Events::GameSceneBeingChanged(newScene, prevScene));
  }

  template <class T>
  static std::shared_ptr<engine::AudioSource> SourceOf(const std::shared_ptr<T>& player) {
    return player->template GetComponent<engine::AudioSource>();
  }

  std::shared_ptr<engine::AudioClip> menu;
  std::shared_ptr<engine::AudioClip> game;
};

}  // namespace music_test
