// Every game scene offers a child a way back to the scene selector on screen, not only the
// back key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> GameScenes() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(TAPFARM_ASSET_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("GameScene", 0) == 0) names.push_back(name);
  }
  return names;
}

// The scenes loaded in a run of `scene` that taps its back button at frame 20.
std::vector<std::string> ScenesAfterTheBackButton(const std::string& scene) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("tapfarm_back_" + std::to_string(::getpid()) + "_" + scene);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "input.json") << R"({"events": [{"at_frame": 20, "tap": "BackMenu/BackButton"}]})";
  std::vector<std::string> scenes;
  for (const auto& line : testing_support::RunProgram(
           "--scene " + scene + " --frames 90 --input '" + (dir / "input.json").string() + "'", "back_" + scene))
    if (line["kind"] == "scene_loaded") scenes.push_back(line["scene"]);
  fs::remove_all(dir);
  return scenes;
}

TEST(BackButton, EveryGameSceneHasOneThatLeadsToTheSceneSelector) {
  const auto scenes = GameScenes();
  ASSERT_FALSE(scenes.empty());
  for (const auto& scene : scenes)
    EXPECT_EQ(ScenesAfterTheBackButton(scene), (std::vector<std::string>{scene, "SceneSelector"})) << scene;
}

}  // namespace
