// The program itself, headless: from the menu through the parental gate into the options,
// German chosen, back, into the farm; and a second run that starts in German.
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

fs::path RunDir() {
  return fs::path(::testing::TempDir()) / ("tapfarm_options_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Runs the program headless with its trace; `prefs` is kept between runs of one test.
std::vector<nlohmann::json> RunGame(const fs::path& dir, const std::string& name, const nlohmann::json& input,
                                    const std::string& extra, int frames) {
  const fs::path inputFile = dir / (name + ".json");
  std::ofstream(inputFile) << input.dump();
  return testing_support::RunProgram(
      "--seed 7 --frames " + std::to_string(frames) + " --input '" + inputFile.string() + "' " + extra,
      "options_" + name, {.prefs = dir / "prefs"});
}

std::vector<std::string> Field(const std::vector<nlohmann::json>& trace, const std::string& kind,
                               const std::string& field, const std::string& type = "") {
  std::vector<std::string> out;
  for (const auto& line : trace)
    if (line["kind"] == kind && (type.empty() || line["type"] == type))
      out.push_back(type.empty() ? line[field].dump() : line["fields"][field].dump());
  return out;
}

std::vector<std::string> VoiceClips(const std::vector<nlohmann::json>& trace) {
  std::vector<std::string> clips;
  for (const auto& line : trace)
    if (line["kind"] == "sound_played" && line["clip"].get<std::string>().starts_with("Talks/"))
      clips.push_back(line["clip"]);
  return clips;
}

constexpr const char* kOptions = "Canvas/Options/Card/OptionsManager/";

// Menu, a tap on the play button under the open gate, the gate answered with `answer`, the language chooser scrolled to
// German and German tapped, the back key, the play button twice, the farm, a tap on the dog.
nlohmann::json Flow(int answer) {
  const std::string o = kOptions;
  return {{"events",
           {{{"at_ms", 500}, {"tap", "Canvas/Main/OptionsButton"}},
            {{"at_ms", 750}, {"tap", "Canvas/Main/PlayButton"}},  // under the open gate
            {{"at_ms", 1000}, {"tap", "Canvas/Calculator/Gate/Answer" + std::to_string(answer)}},
            {{"at_ms", 1500}, {"tap", o + "GameScrollPanel/LanguageButton"}},
            {{"at_ms", 2000}, {"drag", {{"from", {1000, 250}}, {"to", {640, 250}}, {"ms", 300}}}},
            {{"at_ms", 2800}, {"tap", o + "PanelLanguage/Viewport/Languages/GermanButton"}},
            {{"at_ms", 3300}, {"key", "back"}},
            {{"at_ms", 3800}, {"tap", "Canvas/Main/PlayButton"}},
            {{"at_ms", 4100}, {"tap", "Canvas/Main/PlayButton"}},
            {{"at_ms", 5500}, {"tap", "Canvas/Main/Scenes/GameSceneFarm"}},
            {{"at_ms", 7500}, {"tap", "Dog White"}}}}};
}

TEST(OptionsRun, ThroughTheGateToGermanAndIntoTheFarmThenAgainInGerman) {
  // One of the four answers is right; which one the seed decides. Each run starts afresh.
  int right = 0;
  std::vector<nlohmann::json> trace;
  const fs::path base = RunDir();
  for (int answer = 1; answer <= 4; ++answer) {
    const fs::path dir = base / std::to_string(answer);
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    auto run = RunGame(dir, "flow", Flow(answer), "", 600);
    const auto screens = Field(run, "event", "NewScreenName", "ScreenBeingChanged");
    const bool opened = std::ranges::find(screens, "\"Options\"") != screens.end();
    if (!opened) {
      const auto changes = Field(run, "event", "WhatHasChanged", "GlobalSettingsChanged");
      EXPECT_EQ(std::ranges::find(changes, "\"CurrentLanguage\""), changes.end()) << "wrong answer " << answer;
      continue;
    }
    EXPECT_EQ(right, 0) << "two right answers";
    right = answer;
    trace = std::move(run);
  }
  ASSERT_NE(right, 0) << "no answer opened the options";
  const fs::path dir = base / std::to_string(right);

  EXPECT_EQ(Field(trace, "event", "NewScreenName", "ScreenBeingChanged"),
            (std::vector<std::string>{"\"Options\"", "\"SceneSelector\"", "\"GameSceneFarm\""}));
  const std::string o = std::string("\"") + kOptions;
  EXPECT_EQ(Field(trace, "ui_click", "object"),
            (std::vector<std::string>{
                "\"Canvas/Main/OptionsButton\"", "\"Canvas/Calculator/Gate/Answer" + std::to_string(right) + "\"",
                o + "GameScrollPanel/LanguageButton\"", o + "PanelLanguage/Viewport/Languages/GermanButton\"",
                "\"Canvas/Main/PlayButton\"", "\"Canvas/Main/PlayButton\"", "\"Canvas/Main/Scenes/GameSceneFarm\""}))
      << "the gate covers the menu; the chooser's drag clicks nothing";
  const auto changes = Field(trace, "event", "WhatHasChanged", "GlobalSettingsChanged");
  EXPECT_NE(std::ranges::find(changes, "\"CurrentLanguage\""), changes.end());
  EXPECT_FALSE(Field(trace, "prefs_saved", "kind").empty());
  const auto voices = VoiceClips(trace);
  ASSERT_FALSE(voices.empty()) << "the dog says its name";
  for (const auto& clip : voices) EXPECT_TRUE(clip.ends_with("_german")) << clip;
  EXPECT_EQ(Field(trace, "scene_loaded", "scene"),
            (std::vector<std::string>{"\"Menu\"", "\"SceneSelector\"", "\"GameSceneFarm\""}));

  // The same preference folder, the device still in English: the farm speaks German.
  const auto again =
      RunGame(dir, "again", {{"events", {{{"at_ms", 1500}, {"tap", "Dog White"}}}}}, "--scene GameSceneFarm", 200);
  const auto voicesAgain = VoiceClips(again);
  ASSERT_FALSE(voicesAgain.empty());
  for (const auto& clip : voicesAgain) EXPECT_TRUE(clip.ends_with("_german")) << clip;
}

}  // namespace
