#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

// A folder of this process's own (several fuzzers run at once on one machine) where each
// input is written as the file the game would read. Removed when the fuzzer ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& purpose) {
    std::error_code ec;
    const auto shm = std::filesystem::path("/dev/shm");
    // Memory-backed when there is such a folder: the store syncs every save.
    const auto base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    _path = base / ("tapfarm_fuzz_" + purpose + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // Empties the folder, then writes `name` with the input's bytes; returns its path.
  std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_path, ec)) std::filesystem::remove_all(entry, ec);
    const auto file = _path / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
  }

 private:
  std::filesystem::path _path;
};

}  // namespace fuzzing
