// Whatever bytes stand in the preference file at start. Loading never fails the game, and
// what was loaded is a fixed point: saved and read again it loads without a warning and saves
// to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "fuzz/scratch_folder.hpp"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "prefs fuzz: %s\n", why.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("prefs");
  static int warnings = 0;
  static const bool quiet = [] {
    engine::Log::SetEchoToStderr(false);
    engine::Log::AddHook([](const std::string&, const std::string&, engine::LogKind kind) {
      if (kind != engine::LogKind::Info) ++warnings;
    });
    return true;
  }();
  (void)quiet;

  folder.Write("prefs.json", data, size);
  engine::PlayerPrefs::SetDirectory(folder.Path().string());
  if (!engine::PlayerPrefs::Save()) Fail("the store could not be saved");
  const auto file = folder.Path() / "prefs.json";
  const std::string saved = ReadAll(file);

  warnings = 0;
  engine::PlayerPrefs::SetDirectory(folder.Path().string());
  if (warnings != 0) Fail("a file the store wrote itself read back with a warning: " + saved);
  if (!engine::PlayerPrefs::Save()) Fail("the store could not be saved again");
  if (ReadAll(file) != saved) Fail("saving what was loaded changed the file: " + saved);
  return 0;
}
