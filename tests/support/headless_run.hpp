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

// One headless run of the program with a preference folder of its own and a fixed language;
// `arguments` name the scene, the length and the input. Returns the raw trace.
inline std::string HeadlessTrace(const std::string& arguments, const std::string& runName) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("tapfarm_" + runName + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "prefs");
  const fs::path trace = dir / "trace.jsonl";
  const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TAPFARM_QUIET=1 '") +
                              TAPFARM_BINARY + "' --headless " + arguments + " --trace '" + trace.string() +
                              "' --prefs '" + (dir / "prefs").string() + "' --language English";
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
inline std::vector<nlohmann::json> RunProgram(const std::string& arguments, const std::string& runName) {
  return TraceLines(HeadlessTrace(arguments, runName));
}

}  // namespace testing_support
