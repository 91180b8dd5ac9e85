// The demo scene run by the bench program, headless: a tap on the cow plays its sound.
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

// The trace lines of kind `sound_played` from a run of the demo scene with this input file.
std::vector<nlohmann::json> SoundsPlayed(const fs::path& inputFile) {
  std::vector<nlohmann::json> sounds;
  for (auto& line : testing_support::RunProgram("--scene Demo --frames 40 --input '" + inputFile.string() + "'",
                                                "demo_run", {.binary = TAPFARM_BENCH_BINARY}))
    if (line["kind"] == "sound_played") sounds.push_back(std::move(line));
  return sounds;
}

TEST(DemoTest, ATapOrClickOnTheCowPlaysItsSoundAndOneElsewhereDoesNot) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("tapfarm_demo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::string events;  // empty: the committed tap on the cow
    int sounds;
  };
  const Case cases[] = {
      {"tap on the cow", "", 1},
      {"click on the cow", R"([{"at_ms": 200, "mouse": {"button": "down", "pos": "Cow"}},
                               {"at_ms": 300, "mouse": {"button": "up"}}])",
       1},
      {"two taps overlap", R"([{"at_ms": 200, "tap": "Cow"}, {"at_ms": 250, "tap": "Cow"}])", 2},
      {"tap on the house", R"([{"at_ms": 200, "tap": "House"}])", 0},
      {"tap on the sky", R"([{"at_ms": 200, "tap": [20, 700]}])", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path input = fs::path(TAPFARM_TEST_DIR) / "fixtures/bench/tap_cow.json";
    if (!c.events.empty()) {
      input = dir / "input.json";
      std::ofstream(input) << R"({"events": )" << c.events << "}";
    }
    const auto sounds = SoundsPlayed(input);
    ASSERT_EQ(static_cast<int>(sounds.size()), c.sounds);
    for (const auto& s : sounds) {
      EXPECT_EQ(s["clip"], "audio/cow");
      EXPECT_EQ(s["object"], "Cow");
      EXPECT_GE(s["t_ms"].get<double>(), 200.0) << "played before the tap";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
