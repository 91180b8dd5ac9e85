/*
 * Checks the preference store against real files: what it writes and reads back, and how it copes
 * with damaged stores, failing writes, background saves and a second process in the same folder.
 * Each test points the store at a folder of its own with SetDirectory, which also loads what is
 * there, and then compares values, files, log messages and trace lines. The store is shared by the
 * whole process, so the teardown empties it for the next test.
 */
#include "engine/prefs/prefs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests apart, whether they run in one process
    // or in several.
    _root = fs::temp_directory_path() / ("tapfarm_prefs_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_root);
    fs::create_directories(_root);
    _hook = Log::AddHook(
        [this](const std::string& text, const std::string&, LogKind kind) { _log.emplace_back(kind, text); });
    Trace::SetSink([this](const nlohmann::json& line) {
      if (line["kind"] == "prefs_saved") ++_saves;
    });
  }

  void TearDown() override {
    PlayerPrefs::DeleteAll();
    // The sink and the hook both refer to this fixture, so they are taken away before it is
    // destroyed.
    Trace::SetSink(nullptr);
    Log::RemoveHook(_hook);
    fs::remove_all(_root);
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that does not exist reads as empty text. The failed-save test relies on this when
    // there was no store before.
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::set<std::string> Listing(const fs::path& directory) {
    // A set, so that comparisons do not depend on the order in which the system lists the folder.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
  }

  bool Logged(LogKind kind, const std::string& part) const {
    for (const auto& [k, text] : _log) {
      if (k == kind && text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  fs::path _root;
  int _hook = 0;
  std::vector<std::pair<LogKind, std::string>> _log;
  int _saves = 0;  // trace lines
};

TEST_F(PrefsTest, ValuesSurviveSavesAndAReload) {
  // The nul entry states its length of 3, as a plain literal would end at the nul. The last four
  // are not valid UTF-8, which JSON text cannot carry as it is, yet they have to come back byte
  // for byte.
  const std::pair<const char*, std::string> values[] = {
      {"plain", "hello"},
      {"empty", ""},
      {"unicode", "Ünïcødé ✓ 日本 🐄"},
      {"json specials", "line\nbreak \"quoted\" \\ \t"},
      {"nul byte", std::string("a\0b", 3)},
      {"stray bytes", "\xff\xfe ok"},
      {"truncated sequence", "\xc3"},
      {"surrogate", "\xed\xa0\x80"},
      {"overlong slash", "\xc0\xaf"},
  };
  // None of these three folders exists, so the store has to create the whole path.
  const fs::path directory = _root / "not" / "yet" / "there";
  PlayerPrefs::SetDirectory(directory.string());
  for (const auto& [key, value] : values) PlayerPrefs::SetString(key, value);
  PlayerPrefs::SetString("gone", "soon");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Deleted after it was saved once, so the second save has to take it out of the file too.
  PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(PlayerPrefs::Save());

  // Saved through a temporary file that is renamed away each time.
  EXPECT_EQ(Listing(directory), std::set<std::string>{"prefs.json"});
  EXPECT_EQ(_saves, 2);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(directory / "prefs.json"))["plain"], "hello");

  // Empties the values in memory but leaves the file alone, so what is read below can only come
  // from disk.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetDirectory(directory.string());
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetString("gone", "fallback"), "fallback");
}

TEST_F(PrefsTest, KeyThatIsNotUtf8StillSaves) {
  PlayerPrefs::SetDirectory(_root.string());
  PlayerPrefs::SetString("bad \xff key", "value");
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PrefsTest, UnreadableStoreStartsEmptyAndIsKeptAsideBesideEarlierCopies) {
  struct Case {
    const char* name;
    // A plain function pointer, so the functions below capture nothing and get the path as an
    // argument.
    void (*make)(const fs::path& file);
  };
  // The first seven are files with bad content, the last three are not regular files. Reading the
  // pipe would block without a writer and /dev/zero has no end, so finishing at all is part of the
  // check. The large file has 1048576 letters and 9 bytes of JSON around them, just over the
  // limit.
  const Case cases[] = {
      {"empty file", [](const fs::path& f) { WriteFile(f, ""); }},
      {"cut short", [](const fs::path& f) { WriteFile(f, "{\"a\": \"b\""); }},
      {"not JSON", [](const fs::path& f) { WriteFile(f, "a=b"); }},
      {"not an object", [](const fs::path& f) { WriteFile(f, "[\"a\", \"b\"]"); }},
      {"text not UTF-8", [](const fs::path& f) { WriteFile(f, "{\"a\": \"\xff\"}"); }},
      {"number beyond a double", [](const fs::path& f) { WriteFile(f, "{\"a\": 1e999}"); }},
      {"larger than 1 MB", [](const fs::path& f) { WriteFile(f, "{\"a\": \"" + std::string(1 << 20, 'x') + "\"}"); }},
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
  };
  const fs::path file = _root / "prefs.json";
  const fs::path firstAside = _root / "prefs.json.corrupt";
  const fs::path secondAside = _root / "prefs.json.corrupt.1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_root);
    fs::create_directories(_root);
    _log.clear();
    // Takes the first name for a set-aside copy, so the store has to move on to the one ending in
    // .1 and leave this file as it is.
    WriteFile(firstAside, "an older bad store");
    c.make(file);

    PlayerPrefs::SetDirectory(_root.string());

    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // symlink_status looks at the name itself and does not follow a link, which the last case
    // needs.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    EXPECT_EQ(ReadFile(firstAside), "an older bad store");
    EXPECT_TRUE(fs::exists(fs::symlink_status(secondAside)));
    EXPECT_TRUE(Logged(LogKind::Warning, file.string()));
    PlayerPrefs::SetString("a", "fresh");
    EXPECT_TRUE(PlayerPrefs::Save());
    // A new save puts a regular file where the folder, pipe or link stood.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  }
}

TEST_F(PrefsTest, UnreadableEntriesAreDroppedAndTheRestKept) {
  struct Case {
    const char* name;
    const char* entry;
  };
  const Case cases[] = {
      {"number value", "1"},           {"byte out of range", "[104, 256]"}, {"negative byte", "[-1]"},
      {"fraction as a byte", "[1.5]"}, {"object value", "{\"b\": \"c\"}"},  {"null value", "null"},
  };
  const fs::path file = _root / "prefs.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_root);
    fs::create_directories(_root);
    _log.clear();
    // The unreadable entry stands between two good ones, one written as a string and one as a list
    // of bytes: 52 is the ASCII code of the character 4, so runs reads as "4".
    const std::string text = std::string("{\"language\": \"12\", \"x\": ") + c.entry + ", \"runs\": [52]}";
    WriteFile(file, text);

    PlayerPrefs::SetDirectory(_root.string());

    EXPECT_EQ(PlayerPrefs::GetString("language"), "12");
    EXPECT_EQ(PlayerPrefs::GetString("runs"), "4");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // The quotes are part of the search, so the warning has to name the key and not merely contain
    // that letter.
    EXPECT_TRUE(Logged(LogKind::Warning, "\"x\""));
    // The copy is the whole original text, so the dropped entry can still be recovered from it.
    EXPECT_EQ(ReadFile(_root / "prefs.json.corrupt"), text);
    // The good entries are on disk again without waiting for the game's next save.
    const auto saved = nlohmann::json::parse(ReadFile(file));
    // Comparing parsed JSON ignores spacing and order. The byte list has become a plain string,
    // since its content is valid text.
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"language": "12", "runs": "4"})"));
  }
}

TEST_F(PrefsTest, FailedSaveKeepsTheValuesAndTheOldFile) {
  struct Case {
    const char* name;
    fs::path (*prepare)(const fs::path& root);  // returns the store's folder
  };
  const Case cases[] = {
      {"folder cannot be created",
       [](const fs::path& root) {
         // A regular file where the parent folder should be stops the folder from being created
         // even for root, which permission bits would not.
         WriteFile(root / "blocker", "a file where a folder should go");
         return root / "blocker" / "prefs";
       }},
      {"temporary file cannot be written",
       [](const fs::path& root) {
         WriteFile(root / "prefs.json", "{\"a\": \"old\"}");
         // A folder occupies the temporary name the store uses for this process. It is not empty,
         // so a simple remove does not clear it out of the way.
         fs::create_directories(root / ("prefs.json.tmp." + std::to_string(::getpid())) / "in the way");
         return root;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_root);
    fs::create_directories(_root);
    _log.clear();
    // Reset with the log for each case, so that one case cannot pass or fail on what another left
    // behind.
    _saves = 0;
    const fs::path directory = c.prepare(_root);
    const std::string before = ReadFile(directory / "prefs.json");

    PlayerPrefs::SetDirectory(directory.string());
    PlayerPrefs::SetString("a", "new");
    EXPECT_FALSE(PlayerPrefs::Save());

    EXPECT_EQ(PlayerPrefs::GetString("a"), "new");
    // In the first case there is no store before or after, and both read as empty. In the second
    // the old text has to be untouched.
    EXPECT_EQ(ReadFile(directory / "prefs.json"), before);
    EXPECT_TRUE(Logged(LogKind::Error, "prefs.json"));
    EXPECT_EQ(_saves, 0);
  }
}

// The game saves in the background so that no frame waits for the disk: the saves land in the
// order they were made, a reload reads the newest, and each is told of once it is on disk.
TEST_F(PrefsTest, SavesInTheBackgroundLandInOrderAndAReloadReadsTheNewest) {
  constexpr int kSaves = 20;
  PlayerPrefs::SetDirectory(_root.string());
  // Nothing waits between the rounds, so several saves can still be pending when the store is
  // reloaded.
  for (int i = 0; i < kSaves; ++i) {
    PlayerPrefs::SetString("count", std::to_string(i));
    PlayerPrefs::SaveInBackground();
  }
  PlayerPrefs::DeleteAll();
  // Has to wait for the pending saves before it reads. Otherwise it could load an older count than
  // the 19 expected below.
  PlayerPrefs::SetDirectory(_root.string());

  EXPECT_EQ(PlayerPrefs::GetString("count"), std::to_string(kSaves - 1));
  // Each save is reported by itself: 20 requests give 20 trace lines, even though later ones
  // replace earlier values.
  EXPECT_EQ(_saves, kSaves);
  EXPECT_EQ(Listing(_root), std::set<std::string>{"prefs.json"});
  EXPECT_TRUE(PlayerPrefs::FinishSaves());
}

// Its failure is logged by the game's own thread (log hooks and the trace are not shared with
// the writer), once the game waits for its saves.
TEST_F(PrefsTest, ABackgroundSaveThatFailsIsLoggedOnTheGamesThread) {
  WriteFile(_root / "blocker", "a file where a folder should go");
  PlayerPrefs::SetDirectory((_root / "blocker" / "prefs").string());
  // Drops anything logged while the folder was set, so that only the save can supply the error
  // looked for below.
  _log.clear();
  std::vector<std::thread::id> loggedOn;
  const int hook = Log::AddHook(
      [&loggedOn](const std::string&, const std::string&, LogKind) { loggedOn.push_back(std::this_thread::get_id()); });
  PlayerPrefs::SetString("a", "new");
  PlayerPrefs::SaveInBackground();

  EXPECT_FALSE(PlayerPrefs::FinishSaves());
  Log::RemoveHook(hook);
  EXPECT_TRUE(Logged(LogKind::Error, "prefs.json"));
  // An exact comparison: one message in all, and logged on the thread that runs this test.
  EXPECT_EQ(loggedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(_saves, 0);
  EXPECT_EQ(PlayerPrefs::GetString("a"), "new");
  // The failure was handed over by the first wait, so a second one has nothing left to report.
  EXPECT_TRUE(PlayerPrefs::FinishSaves()) << "told once";
}

// Two games on one device (a second user's window, a test beside a game) share the folder: each
// one's saves all land whole, whatever the other does meanwhile.
TEST_F(PrefsTest, TwoProcessesSavingIntoOneFolderBothSucceed) {
  constexpr int kSaves = 300;
  // Set before the fork, so both processes start with the same folder and each goes on with its
  // own copy of the values in memory.
  PlayerPrefs::SetDirectory(_root.string());
  const auto saveMany = [](const std::string& who) {
    int failed = 0;
    for (int i = 0; i < kSaves; ++i) {
      PlayerPrefs::SetString(who, std::to_string(i));
      if (!PlayerPrefs::Save()) ++failed;
    }
    return failed;
  };
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  // _exit ends the child without the test's teardown, which would delete the folder the parent is
  // still saving into. An exit status keeps only 8 bits, so 256 failures would read as 0; the cap
  // of 100 prevents that.
  if (other == 0) ::_exit(std::min(saveMany("child"), 100));
  const int failedHere = saveMany("parent");
  int status = 0;
  // Waits for the child before looking at the folder, so no save is in progress when the files are
  // checked.
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  // The exit status below means something only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "saves the other process could not make";
  EXPECT_EQ(failedHere, 0);
  EXPECT_FALSE(Logged(LogKind::Error, "not saved"));
  const auto stored = nlohmann::json::parse(ReadFile(_root / "prefs.json"));
  // Either process may have saved last, so one of the two keys is enough.
  EXPECT_TRUE(stored.contains("parent") || stored.contains("child")) << stored.dump();
  EXPECT_EQ(Listing(_root), std::set<std::string>{"prefs.json"}) << "no temporary file is left";
}

// A run that died while saving leaves its temporary file; the next start clears such files away
// but leaves a save in progress alone.
TEST_F(PrefsTest, TemporaryFilesOfEndedRunsAndOfOlderBuildsAreRemovedOnLoad) {
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  // Until it has been waited for, an ended child still holds its process id and could pass for a
  // running one.
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string live = "prefs.json.tmp." + std::to_string(::getppid());  // the test runner
  // Only a number that belongs to another running process protects a temporary file. This process
  // is alive as well, but its own file is removed, as it has no save under way while it loads.
  for (const std::string& name :
       {"prefs.json.tmp." + std::to_string(ended), "prefs.json.tmp." + std::to_string(::getpid()), live,
        std::string("prefs.json.tmp"), std::string("prefs.json.tmp.notapid"), std::string("notes.txt")})
    WriteFile(_root / name, "half a save");
  WriteFile(_root / "prefs.json", R"({"a": "kept"})");

  PlayerPrefs::SetDirectory(_root.string());

  EXPECT_EQ(PlayerPrefs::GetString("a"), "kept");
  // Three files are gone: those of the ended process and of this one, and the one without a
  // number. The name ending in notapid stays because that part is not a process id, and notes.txt
  // does not match at all.
  EXPECT_EQ(Listing(_root), (std::set<std::string>{"prefs.json", live, "prefs.json.tmp.notapid", "notes.txt"}));
}

}  // namespace
}  // namespace engine
