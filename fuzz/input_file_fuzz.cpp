// Whatever bytes are given as the --input file. Reading either gives events or throws
// InputFileError naming the file; every event read holds values the clock and the screen can
// hold.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/input/input_script.hpp"
#include "engine/log/log.hpp"
#include "fuzz/scratch_folder.hpp"

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "input file fuzz: %s\n", why.c_str());
  std::abort();
}

bool OnScreenScale(const engine::InputTarget& target) {
  return std::isfinite(target.pixels.x) && std::isfinite(target.pixels.y) && std::abs(target.pixels.x) <= 1e5f &&
         std::abs(target.pixels.y) <= 1e5f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("input");
  engine::Log::SetEchoToStderr(false);
  const std::string path = folder.Write("input.json", data, size);
  try {
    for (const auto& e : engine::ReadInputScriptFile(path)) {
      if (!e.atMs && !e.atFrame) Fail("an event without a time");
      if (e.atMs && !(*e.atMs >= 0 && *e.atMs <= 1e9)) Fail("a time out of range");
      if (!(e.dragMs >= 0 && e.dragMs <= 1e9)) Fail("a drag length out of range");
      if (!OnScreenScale(e.target) || (e.to && !OnScreenScale(*e.to))) Fail("a position out of range");
    }
  } catch (const engine::InputFileError& e) {
    if (std::string(e.what()).find(path) == std::string::npos)
      Fail(std::string("an error without the file: ") + e.what());
  } catch (const std::exception& e) {
    Fail(std::string("not an input-file error: ") + e.what());
  }
  return 0;
}
