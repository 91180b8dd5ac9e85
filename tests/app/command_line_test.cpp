// The program's command line and its terminal: refusals, help, signals, what the console shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that the pipe could not be opened or the shell did not exit normally,
// so it matches none of the expected codes.
struct Result {
  int exitCode = -1;
  std::string output;
};

// Runs the program through the shell with `arguments` and the console as a user has it (not
// muted); `streams` picks what is captured, `environment` adds variables.
Result RunProgram(const std::string& arguments, const std::string& streams = "2>&1",
                  const std::string& environment = "SDL_VIDEODRIVER=dummy") {
  // `environment` follows the fixed variables, and `streams` comes last because it is a shell
  // redirection. The pipe carries standard output only, so "2>&1" adds the error stream and
  // "2>/dev/null" drops it.
  const std::string command = "env -u TAPFARM_QUIET SDL_AUDIODRIVER=dummy " + environment + " '" +
                              std::string(TAPFARM_BINARY) + "' " + arguments + " " + streams;
  Result result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  // Reads until the end of the output before closing the pipe, so a long output cannot leave the
  // program stuck on a full pipe. The length is passed along because the buffer is not
  // null-terminated.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Each test gets its own folder with an empty prefs folder inside, so no run sees settings saved
// by another test.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("tapfarm_command_line_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
  }
  void TearDown() override { fs::remove_all(dir); }

  // `more` comes last, which lets a case give --language again: the Portuguese case relies on the
  // later one winning.
  std::string Headless(const std::string& more) const {
    return "--headless --prefs '" + (dir / "prefs").string() + "' --language English " + more;
  }

  fs::path dir;
};

TEST_F(CommandLine, HelpGoesToStandardOutput) {
  // The error stream is thrown away, so the text found below can only have come from standard
  // output.
  const auto help = RunProgram("--help", "2>/dev/null");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("usage: tapfarm"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--verbose"), std::string::npos) << help.output;
}

TEST_F(CommandLine, RefusesWhatItCannotRunNamingTheFaultAndTheChoices) {
  // One refusal: the arguments, the exit code and the pieces of text that must all appear. The
  // environment has a default, so only a case that needs another one names it.
  struct Case {
    std::string arguments;
    int exitCode;
    std::vector<std::string> said;
    std::string environment = "SDL_VIDEODRIVER=dummy";
  };
  const std::string shot = (dir / "late.png").string();
  // The parent folders do not exist, so the picture cannot be written there, and the message must
  // name this path.
  const std::string unwritable = (dir / "no" / "such" / "folder" / "shot.png").string();
  // Exit code 2 is for an option value that cannot be accepted as such, 1 for a request that reads
  // well but cannot be carried out. In the --seconds 0.1 case, 0.1 s at 60 frames a second gives
  // the 6 frames named in the message.
  const Case cases[] = {
      {"--seconds nan", 2, {"--seconds expects a number of seconds"}},
      {"--seconds inf", 2, {"--seconds expects"}},
      {"--seconds -1", 2, {"--seconds expects"}},
      {"--renderer gl", 2, {"--renderer expects auto, software or gpu, got 'gl'"}},
      {Headless("--scene Nowhere"), 1, {"unknown scene 'Nowhere'", "GameSceneFarm", "Menu", "SceneSelector"}},
      {Headless("--language Portuguese"), 1, {"unknown language 'Portuguese'", "Brazilian", "English"}},
      {Headless("--frames 10 --screenshot 20:'" + shot + "'"), 1, {shot, "past the run's end"}},
      {Headless("--frames 10 --screenshot 0:'" + shot + "'"), 1, {shot, "frames count from 1"}},
      {Headless("--seconds 0.1 --screenshot 20:'" + shot + "'"), 1, {shot, "past the run's end (after frame 6)"}},
      {Headless("--frames 3 --screenshot 2:'" + unwritable + "'"), 1, {unwritable, "could not be written"}},
      // A window where there is no display to show it.
      {"--prefs '" + (dir / "prefs").string() + "' --frames 3", 1, {"no display", "--headless"}},
      {"--prefs '" + (dir / "prefs").string() + "' --frames 3",
       1,
       {"no display", "--headless"},
       // The graphics stack behind the fallback driver leaks at exit; not ours to report.
       "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY= ASAN_OPTIONS=detect_leaks=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto result = RunProgram(c.arguments, "2>&1", c.environment);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    for (const auto& part : c.said) EXPECT_NE(result.output.find(part), std::string::npos) << result.output;
  }
}

TEST_F(CommandLine, TheConsoleShowsInfoLinesOnlyWhenVerbose) {
  // Any run logs at least its scene loads as info lines in the trace.
  const std::string trace = (dir / "trace.jsonl").string();
  // Run without --verbose but with a trace, to show that info lines are still recorded while the
  // console leaves them out.
  const auto quiet = RunProgram(Headless("--frames 30 --trace '" + trace + "'"));
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
  std::ifstream in(trace);
  bool infoInTrace = false;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    infoInTrace = infoInTrace || (j["kind"] == "log" && j["level"] == "info");
  }
  EXPECT_TRUE(infoInTrace);
  const auto verbose = RunProgram(Headless("--frames 30 --verbose"));
  EXPECT_EQ(verbose.exitCode, 0) << verbose.output;
  EXPECT_NE(verbose.output.find("[info]"), std::string::npos) << verbose.output;
}

// Runs the farm with its trace into a pipe and sends `signal` once the trace shows the second
// frame: the game is then running, its settings loaded. (The farm, because its trace is busy
// enough to reach the pipe while it runs.) Returns the exit code and the trace.
std::pair<int, std::vector<nlohmann::json>> RunUntilSignalled(int signal, const fs::path& dir) {
  const std::string fifo = (dir / "trace.pipe").string();
  // The pipe must exist before the fork, as the child opens it by name.
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string prefs = (dir / "prefs").string();
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(TAPFARM_BINARY, TAPFARM_BINARY, "--headless", "--scene", "GameSceneFarm", "--frames", "20000", "--trace",
            fifo.c_str(), "--prefs", prefs.c_str(), "--language", "English", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::vector<nlohmann::json> lines;
  // Opening a pipe for reading waits until the child opens it for writing, so no other start-up
  // synchronisation is needed.
  std::ifstream in(fifo);
  bool sent = false;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line));
    // `sent` becomes true only when kill succeeds, so the signal goes out once. Reading continues
    // afterwards to the end of the trace, which keeps the child from blocking on a full pipe while
    // it shuts down.
    if (!sent && lines.back()["frame"].get<long long>() >= 2) sent = ::kill(child, signal) == 0;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by the signal gives 128 plus its number, 143 for SIGTERM, so it cannot be
  // mistaken for a clean exit with 0.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), lines};
}

TEST_F(CommandLine, InterruptAndTerminateEndTheRunCleanlyWithTheSettingsSaved) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    // Each signal starts from an empty folder: mkfifo fails on an existing path, and preferences
    // left by the first round would satisfy the file check in the second.
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    const auto [exitCode, lines] = RunUntilSignalled(signal, dir);
    EXPECT_EQ(exitCode, 0);
    ASSERT_FALSE(lines.empty());
    // The run was asked for 20000 frames, so a lower last frame shows that the signal ended it.
    EXPECT_LT(lines.back()["frame"].get<long long>(), 20000);
    const std::string said = signal == SIGINT ? "Stopped by SIGINT" : "Stopped by SIGTERM";
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const auto& l) { return l["kind"] == "log" && l["text"] == said; }));
    EXPECT_TRUE(std::ranges::any_of(lines, [](const auto& l) { return l["kind"] == "prefs_saved"; }));
    // More than two bytes, the length of an empty {}, so something was really stored.
    EXPECT_GT(fs::file_size(dir / "prefs" / "prefs.json"), 2u);
  }
}

TEST_F(CommandLine, WithoutAPrefsFolderTheSettingsLiveInTheGamesFolderOfTheUsersData) {
  const fs::path data = dir / "data";
  // --prefs is left out on purpose, and XDG_DATA_HOME points into the test's folder so the user's
  // own settings stay untouched. Passing an environment replaces the default one, so the video
  // driver has to be named again.
  const auto run = RunProgram("--headless --scene Menu --frames 5 --language English", "2>&1",
                              "SDL_VIDEODRIVER=dummy XDG_DATA_HOME='" + data.string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::is_regular_file(data / "tapfarm" / "prefs.json")) << run.output;
}

}  // namespace
