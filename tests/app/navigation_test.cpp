// The program itself, headless, through the menus with scripted taps and back keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/picture_file.hpp"
#include "support/headless_run.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the whole program on a scripted input file and checks the trace it leaves, plus a few
// screenshot pixels. RunGame builds the command line, runs it to the end and returns a Run holding
// the trace lines in order and the folder of the pictures. The tests then filter that finished
// trace by kind and type, so nothing here steers the program while it runs. Screenshots are looked
// up by the file name given to RunGame, so both places must use the same one.
struct Run {
  std::vector<nlohmann::json> trace;
  fs::path dir;

  // An empty type matches every line of the kind. The type is read only after the kind has matched
  // and a type was asked for, because a const json object must not be indexed by a key it lacks.
  std::vector<nlohmann::json> Of(const std::string& kind, const std::string& type = "") const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
      if (line["kind"] == kind && (type.empty() || line["type"] == type)) out.push_back(line);
    return out;
  }
  // The type also decides where the field is looked up: without one it is a top-level key of the
  // line, with one it sits inside the event's "fields" object. The value must be a string, or the
  // json conversion throws.
  std::vector<std::string> Field(const std::string& kind, const std::string& field,
                                 const std::string& type = "") const {
    std::vector<std::string> out;
    for (const auto& line : Of(kind, type)) out.push_back(type.empty() ? line[field] : line["fields"][field]);
    return out;
  }
  // The colour at a pixel (top-left origin) of a screenshot taken in the run.
  engine::Color Pixel(const std::string& shot, int x, int y) const {
    std::string error;
    const auto image = engine::ReadPictureFile((dir / shot).string(), error);
    EXPECT_TRUE(image) << error;
    // An unreadable picture has already failed the test above; the default colour only lets the
    // remaining checks run.
    return image ? image->PixelAt(x, y) : engine::Color{};
  }
};

// Starts where the program starts (the menu), with its own preference folder.
Run RunGame(const std::string& inputFile, int frames, const std::vector<std::pair<int, std::string>>& shots) {
  Run run;
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Process id and test name keep runs side by side from sharing a folder.
  run.dir = fs::path(::testing::TempDir()) / ("tapfarm_navigation_shots_" + std::to_string(::getpid()) + "_" + name);
  // Pictures left by an earlier process with the same id must not pass for this run's.
  fs::remove_all(run.dir);
  fs::create_directories(run.dir);
  std::string arguments = "--frames " + std::to_string(frames) + " --input '" + TAPFARM_TEST_DIR +
                          "/fixtures/navigation/" + inputFile + "'";
  // Each pair becomes one argument, such as --screenshot 200:'<dir>/quit_open.png'.
  for (const auto& [frame, file] : shots)
    arguments += " --screenshot " + std::to_string(frame) + ":'" + (run.dir / file).string() + "'";
  run.trace = testing_support::RunProgram(arguments, "navigation_" + name);
  return run;
}

// The target comes first, then the scene being left. Comparison covers the whole object, so an
// extra field in the event fails it too.
nlohmann::json SceneChange(const std::string& to, const std::string& from, bool isGame) {
  return {{"NewSceneName", to}, {"PrevSceneName", from}, {"IsGameScene", isGame}};
}

std::vector<nlohmann::json> SceneChanges(const Run& run) {
  std::vector<nlohmann::json> out;
  for (const auto& e : run.Of("event", "GameSceneBeingChanged")) out.push_back(e["fields"]);
  return out;
}

// Every load shows the spinner in the frame it starts and hides it before its scene is shown.
void ExpectSpinnerAroundEachLoad(const Run& run) {
  bool visible = false;
  int loads = 0;
  for (const auto& line : run.trace) {
    // Carries the latest spinner state forward, so the order of lines within a frame matters: the
    // spinner's line has to precede the load's event.
    if (line["kind"] == "spinner") visible = line["visible"];
    if (line["kind"] == "event" && line["type"] == "GameSceneBeingChanged") {
      EXPECT_TRUE(visible) << "no spinner at the load of frame " << line["frame"];
      ++loads;
    }
    if (line["kind"] == "scene_loaded") {
      EXPECT_FALSE(visible) << "spinner left on at frame " << line["frame"];
    }
  }
  EXPECT_FALSE(visible);
  // Without a single load the checks in the loop would pass unseen.
  EXPECT_GT(loads, 0);
}

// The quit panel's card, cream, where the menu shows sky.
bool QuitPanelShown(const Run& run, const std::string& shot) {
  // The upper bound on blue rules out plain white, the lower bounds on red and green rule out a
  // blue sky.
  const auto c = run.Pixel(shot, 400, 200);
  return c.r > 0.95f && c.g > 0.9f && c.b > 0.78f && c.b < 0.9f;
}

TEST(NavigationRun, MenuSelectorAndBackWithTheQuitPanel) {
  const auto run = RunGame("menus.json", 280, {{200, "quit_open.png"}, {260, "quit_closed.png"}});

  // Three scenes loaded but two changes below: the menu the program starts in is loaded without a
  // change event.
  EXPECT_EQ(run.Field("scene_loaded", "scene"), (std::vector<std::string>{"Menu", "SceneSelector", "Menu"}));
  EXPECT_EQ(run.Of("event", "NeedDoubleClick").size(), 1u) << "the first tap only asks for a second";
  EXPECT_EQ(SceneChanges(run), (std::vector<nlohmann::json>{SceneChange("SceneSelector", "Menu", false),
                                                            SceneChange("Menu", "SceneSelector", false)}));
  // The quit panel counts as a new screen though no scene changes; closing it adds no entry.
  EXPECT_EQ(run.Field("event", "NewScreenName", "ScreenBeingChanged"),
            (std::vector<std::string>{"SceneSelector", "Menu", "QuitPanel"}));
  ExpectSpinnerAroundEachLoad(run);
  EXPECT_TRUE(QuitPanelShown(run, "quit_open.png"));
  EXPECT_FALSE(QuitPanelShown(run, "quit_closed.png")) << "the second back key closes it";
  // One music loop for the menus, started once and going on across the loads.
  EXPECT_EQ(run.Field("sound_played", "clip"), std::vector<std::string>{"audio/music/menu"});
}

TEST(NavigationRun, IntoTheFarmAndBackWithTheMusicSwapping) {
  const auto run = RunGame("menus_and_farm.json", 460, {{380, "quit_open.png"}, {440, "quit_closed.png"}});

  EXPECT_EQ(run.Field("scene_loaded", "scene"),
            (std::vector<std::string>{"Menu", "SceneSelector", "GameSceneFarm", "SceneSelector", "Menu"}));
  EXPECT_EQ(run.Field("ui_click", "object").size(), 4u) << "two taps on the play button, two on the farm";
  EXPECT_EQ(SceneChanges(run),
            (std::vector<nlohmann::json>{
                SceneChange("SceneSelector", "Menu", false), SceneChange("GameSceneFarm", "SceneSelector", true),
                SceneChange("SceneSelector", "GameSceneFarm", false), SceneChange("Menu", "SceneSelector", false)}));
  EXPECT_EQ(run.Field("event", "NewScreenName", "ScreenBeingChanged"),
            (std::vector<std::string>{"SceneSelector", "GameSceneFarm", "SceneSelector", "Menu", "QuitPanel"}));
  ExpectSpinnerAroundEachLoad(run);
  EXPECT_TRUE(QuitPanelShown(run, "quit_open.png"));
  EXPECT_FALSE(QuitPanelShown(run, "quit_closed.png"));

  // Menu loop, the game loop once the menu loop has faded out, the menu loop again from silence.
  std::vector<nlohmann::json> music;  // the farm's own sounds aside
  // rfind from position 0 can match only at the start, which makes it a prefix test.
  for (const auto& sound : run.Of("sound_played"))
    if (sound["clip"].get<std::string>().rfind("audio/music/", 0) == 0) music.push_back(sound);
  // Stops the test here, since the lines below index into the list.
  ASSERT_EQ(music.size(), 3u);
  EXPECT_EQ(music[1]["clip"], "audio/music/game");
  EXPECT_LE(music[1]["volume"].get<double>(), 0.06);
  EXPECT_EQ(music[2]["clip"], "audio/music/menu");
  EXPECT_EQ(music[2]["volume"].get<double>(), 0.0);
}

}  // namespace
