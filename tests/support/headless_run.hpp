#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct HeadlessRunOptions {
  // A preference folder kept between runs (a later run reads what an earlier one stored);
  // empty: a fresh folder of the run's own.
  std::filesystem::path prefs;
  std::string language = "English";
  std::string binary = TAPFARM_BINARY;
};

// One headless run of the program with a fixed language, and a fixed seed unless `arguments`
// give one: a run is the same on every machine and under any load, so a failure reproduces.
// `arguments` name the scene, the length and the input. Returns the raw trace.
inline std::string HeadlessTrace(const std::string& arguments, const std::string& runName,
                                 const HeadlessRunOptions& options = {}) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("tapfarm_run_" + runName + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path prefs = options.prefs.empty() ? dir / "prefs" : options.prefs;
  fs::create_directories(dir);
  fs::create_directories(prefs);
  const fs::path trace = dir / "trace.jsonl";
  const std::string seed = arguments.find("--seed ") == std::string::npos ? " --seed 1" : "";
  const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TAPFARM_QUIET=1 '") +
                              options.binary + "' --headless " + arguments + seed + " --trace '" + trace.string() +
                              "' --prefs '" + prefs.string() + "' --language " + options.language;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(trace, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  return bytes;
}

inline std::vector<nlohmann::json> TraceLines(const std::string& trace) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// One headless run as HeadlessTrace makes it; the trace's lines.
inline std::vector<nlohmann::json> RunProgram(const std::string& arguments, const std::string& runName,
                                              const HeadlessRunOptions& options = {}) {
  return TraceLines(HeadlessTrace(arguments, runName, options));
}

}  // namespace testing_support
