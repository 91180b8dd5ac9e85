// The tool scenes run in the bench program, with its frame-cost line, and are no part of the
// game: the game's program refuses them, the bench program still runs the game's scenes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Run {
  int exitCode = -1;
  std::string output;        // stdout and stderr
  std::vector<json> errors;  // log lines of level error in the trace
};

Run RunHeadless(const std::string& binary, const std::string& arguments, const std::string& runName) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("tapfarm_" + runName + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "prefs");
  const fs::path trace = dir / "trace.jsonl";
  const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" + binary + "' --headless " + arguments +
                              " --trace '" + trace.string() + "' --prefs '" + (dir / "prefs").string() + "' 2>&1";
  Run run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const auto j = json::parse(line);
    if (j["kind"] == "log" && j["level"] == "error") run.errors.push_back(j);
  }
  fs::remove_all(dir);
  return run;
}

std::vector<std::string> BenchScenes() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(TAPFARM_BENCH_ASSET_DIR) / "scenes"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  return names;
}

TEST(BenchScenes, EachRunsInTheBenchProgramAndPrintsItsFrameCost) {
  const auto scenes = BenchScenes();
  ASSERT_FALSE(scenes.empty());
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene);
    // The balloons' busiest moment comes from its input file, as in the documented command.
    const std::string input =
        scene == "BenchBalloons" ? " --input '" TAPFARM_TEST_DIR "/fixtures/balloons/busiest.json'" : "";
    const auto run = RunHeadless(TAPFARM_BENCH_BINARY, "--bench --scene " + scene + " --frames 20" + input, scene);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.errors.empty()) << run.errors.front().dump();
    const auto line = run.output.find("{\"frames\":20,");
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_TRUE(json::parse(run.output.substr(line, run.output.find('\n', line) - line)).contains("p99_ms"));
  }
}

TEST(BenchScenes, TheGameKnowsNoToolSceneAndTheBenchKnowsTheGamesScenes) {
  for (const auto& scene : BenchScenes()) {
    SCOPED_TRACE(scene);
    const auto run = RunHeadless(TAPFARM_BINARY, "--scene " + scene + " --frames 1", "game_" + scene);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("unknown scene '" + scene + "'"), std::string::npos) << run.output;
  }
  const auto farm = RunHeadless(TAPFARM_BENCH_BINARY, "--bench --scene GameSceneFarm --frames 5", "bench_farm");
  EXPECT_EQ(farm.exitCode, 0) << farm.output;
  EXPECT_NE(farm.output.find("{\"frames\":5,"), std::string::npos) << farm.output;
}

}  // namespace
