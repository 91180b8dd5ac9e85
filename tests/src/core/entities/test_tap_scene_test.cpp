#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/log/trace.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_path.hpp"

namespace {

// The two-character scene (tests/fixtures/entities/scenes, its characters in
// tap_sequence_character.cpp) played with the same input file the headless program takes.
class TestTapSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AssetPaths::SetOverlayRoot(TAPFARM_TEST_DIR "/fixtures/entities");
    _prefs = testing_support::UniqueTempPath("tap_scene_prefs");
    std::filesystem::remove_all(_prefs);
    engine::PlayerPrefs::SetDirectory(_prefs.string());
    ActiveGameObjectController::AnimalNameSound.reset();
    engine::Input::SetScreenSize(1280, 720);
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      const std::string kind = line["kind"];
      if (kind == "sound_played") lines.push_back(line["clip"].get<std::string>());
      if (kind == "anim_state")
        lines.push_back(line["object"].get<std::string>() + ":" + line["state"].get<std::string>());
      if (kind == "event" && line["type"] == "GlobalSettingsChanged") lines.push_back("GlobalSettingsChanged");
    });
    engine::ScriptedInput::SetTargetResolver([](const std::string& nameOrPath) -> std::optional<engine::Vector2> {
      const auto object = engine::GameObject::Find(nameOrPath);
      const auto camera = engine::Camera::Main();
      if (!object || !camera) return std::nullopt;
      const auto p = camera->WorldToScreenPoint(object->transform()->Position());
      return engine::Vector2{p.x, p.y};
    });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    engine::ScriptedInput::SetTargetResolver(nullptr);
    engine::AssetPaths::SetOverlayRoot("");
    EngineTest::TearDown();
    std::filesystem::remove_all(_prefs);
  }

  std::vector<std::string> lines;

 private:
  std::filesystem::path _prefs;
};

TEST_F(TestTapSceneTest, TapsGiveNameActionAndMainSoundInEachSequencesOrder) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("TestTapScene"));
  engine::ScriptedInput::Load(std::string(TAPFARM_TEST_DIR) + "/fixtures/tap_two_characters.json");
  RunFrames(60 * 17);
  const std::vector<std::string> expected{"GlobalSettingsChanged",
                                          // Cow, name first: the name, then the action with the main sound.
                                          "Talks/cow_english", "audio/eating", "Cow:Eating", "audio/cow", "Cow:Main",
                                          // Cow again: it spoke last, so no name.
                                          "audio/eating", "Cow:Eating", "audio/cow", "Cow:Main",
                                          // Goat, sound first: action and main sound, the name 200 ms after the action,
                                          // then a background clip.
                                          "audio/boing", "Goat:Jumping", "audio/goat", "Goat:Main",
                                          "Talks/goat_english", "audio/bird",
                                          // Goat again: no name and so no background clip.
                                          "audio/boing", "Goat:Jumping", "audio/goat", "Goat:Main",
                                          // Cow after the goat spoke: the name again.
                                          "Talks/cow_english", "audio/eating", "Cow:Eating", "audio/cow", "Cow:Main"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
