#include "engine/prefs/prefs.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/prefs/detail/prefs_writer.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kFileName = "prefs.json";
// A store of a few settings is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;
// Earlier bad copies are never overwritten; past this many, a new one is not kept.
constexpr int kMaxAsideCopies = 100;

struct Store {
  std::string productName;
  std::string directory;
  bool loaded = false;
  std::map<std::string, std::string> values;
};

Store& State() {
  static Store store;
  return store;
}

std::string DefaultDirectory(const std::string& productName) {
  // An engine without an app (its own tests) still keeps its store apart from anyone else's.
  const std::string folder = productName.empty() ? "unnamed" : productName;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return (fs::path(dataHome) / folder).string();
  const char* home = std::getenv("HOME");
  return (fs::path(home ? home : ".") / ".local" / "share" / folder).string();
}

// JSON text must be valid UTF-8, so other bytes are kept losslessly as an array of byte values.
Json Encode(const std::string& value) {
  try {
    // nlohmann's own check, so that nothing it would refuse at save time slips through.
    (void)Json(value).dump();
    return value;
  } catch (const Json::type_error&) {
    Json bytes = Json::array();
    for (const unsigned char byte : value) bytes.push_back(byte);
    return bytes;
  }
}

std::optional<std::string> Decode(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_array()) return std::nullopt;
  std::string bytes;
  for (const Json& byte : value) {
    if (!byte.is_number_unsigned() || byte.get<unsigned>() > 255) return std::nullopt;
    bytes.push_back(static_cast<char>(byte.get<unsigned>()));
  }
  return bytes;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  int get() const { return _fd; }

 private:
  int _fd;
};

std::string ErrnoText() { return std::strerror(errno); }

// The file's bytes, or a reason it cannot be taken. Only a regular file of bounded size is
// read: a folder, a pipe or a device in its place must neither stop nor flood the start.
std::optional<std::string> ReadBounded(const fs::path& file, std::string& text) {
  // Not blocking, so that a pipe in the file's place cannot hold the start.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return "cannot open it: " + ErrnoText();
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return "cannot read it: " + ErrnoText();
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (static_cast<std::size_t>(info.st_size) > kMaxFileBytes) return "larger than 1 MB";
  text.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return "cannot read it: " + ErrnoText();
    if (got == 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxFileBytes) return "larger than 1 MB";
  }
}

struct ReadResult {
  std::optional<std::string> problem;  // the file as a whole is unusable
  std::vector<std::string> droppedKeys;
};

ReadResult Read(const fs::path& file, std::map<std::string, std::string>& values) {
  std::string text;
  if (auto problem = ReadBounded(file, text)) return {std::move(problem), {}};
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Not e.what(): it quotes the bad bytes, and log lines must stay UTF-8 for the trace.
    return {"not valid JSON at byte " + std::to_string(e.byte), {}};
  } catch (const std::exception&) {
    // A number beyond any double, nesting too deep for the parser ...
    return {"not JSON the store can hold", {}};
  }
  if (!doc.is_object()) return {"not a JSON object", {}};
  ReadResult result;
  for (const auto& [key, encoded] : doc.items()) {
    if (auto value = Decode(encoded))
      values.emplace(key, std::move(*value));
    else
      result.droppedKeys.push_back(key);
  }
  return result;
}

// Moves the bad file (or whatever stands in its place) to the first free "prefs.json.corrupt",
// "prefs.json.corrupt.1" ... so that no earlier copy is lost. Returns where it went.
std::optional<fs::path> SetAside(const fs::path& file, std::string& problem) {
  for (int n = 0; n < kMaxAsideCopies; ++n) {
    const fs::path aside = file.string() + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(file, aside, ec);
    if (!ec) return aside;
    problem = ec.message();
    return std::nullopt;
  }
  problem = std::to_string(kMaxAsideCopies) + " bad copies are kept already";
  return std::nullopt;
}

// Each process writes its own temporary file, so two games sharing a folder never write into
// or rename away each other's; named for the pid, so a crashed run's file is known as stale.
fs::path TemporaryOf(const fs::path& file, pid_t pid) { return file.string() + ".tmp." + std::to_string(pid); }

// Whether `name` is a temporary file no save is writing: one of a run that died while saving (a
// live process's file is its save in progress), or the one name that builds before the
// per-process names all used, "prefs.json.tmp", which no running game writes now.
bool IsStaleTemporary(const std::string& name, const std::string& fileName) {
  if (name == fileName + ".tmp") return true;
  const std::string prefix = fileName + ".tmp.";
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string digits = name.substr(prefix.size());
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto pid = static_cast<pid_t>(std::stol(digits));
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsStaleTemporary(it->path().filename().string(), file.filename().string())) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

std::string Quoted(const std::vector<std::string>& keys) {
  std::string list;
  for (const auto& key : keys)
    list += (list.empty() ? "" : ", ") + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
  return list;
}

void Load(Store& store) {
  // A save still being written would be read half-way, and its temporary file taken for stale.
  PlayerPrefs::FinishSaves();
  store.loaded = true;
  store.values.clear();
  const fs::path file = fs::path(store.directory) / kFileName;
  RemoveStaleTemporaries(file);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return;
  const auto [problem, dropped] = Read(file, store.values);
  if (!problem && dropped.empty()) return;
  if (problem) store.values.clear();
  std::string asideProblem;
  const auto aside = SetAside(file, asideProblem);
  const std::string kept = aside ? ", kept as " + aside->string() : " (could not move it aside: " + asideProblem + ")";
  if (problem) {
    Log::Warning("Prefs: " + file.string() + " is unreadable (" + *problem + "); starting empty" + kept);
    return;
  }
  Log::Warning("Prefs: " + file.string() + " has unreadable entries " + Quoted(dropped) + "; keeping the other " +
               std::to_string(store.values.size()) + kept);
  // The good entries go back at once, so they outlive a run that never saves.
  if (aside) PlayerPrefs::Save();
}

Store& Loaded() {
  Store& store = State();
  if (store.directory.empty()) store.directory = DefaultDirectory(store.productName);
  if (!store.loaded) Load(store);
  return store;
}

// Written in full and synced before the rename, so a crash leaves the old store or the new one.
bool WriteSynced(const fs::path& path, const std::string& text, std::string& problem) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    problem = "cannot create " + path.string();
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                       ::fsync(::fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  if (written && closed) return true;
  problem = "cannot write " + path.string();
  std::error_code ec;
  fs::remove(path, ec);
  return false;
}

// The rename itself is only lasting once the folder's entry is on disk.
bool SyncFolder(const fs::path& directory, std::string& problem) {
  const FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0 && ::fsync(fd.get()) == 0) return true;
  problem = "cannot sync " + directory.string() + ": " + ErrnoText();
  return false;
}

// Writes the whole store; returns the line to log when it could not, or nothing.
std::string WriteStore(const std::string& directory, const std::string& text) {
  const fs::path file = fs::path(directory) / kFileName;
  const fs::path temporary = TemporaryOf(file, ::getpid());
  std::string problem;
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (WriteSynced(temporary, text, problem)) {
    fs::rename(temporary, file, ec);
    if (!ec) {
      if (SyncFolder(directory, problem)) return {};
      return "Prefs: saved but not yet safe on disk: " + problem;
    }
    problem = "cannot replace " + file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
  }
  return "Prefs: not saved: " + problem;
}

PrefsWriter& Writer() {
  static PrefsWriter writer;
  return writer;
}

// Says, on the game's own thread, how the saves went; false when any failed. Only when the
// game waits for them, so that the trace does not depend on how fast the disk was.
bool Report(const std::vector<std::string>& problems) {
  bool allSaved = true;
  for (const auto& problem : problems) {
    if (problem.empty()) {
      Trace::Emit("prefs_saved");
      continue;
    }
    Log::Error(problem);
    allSaved = false;
  }
  return allSaved;
}

}  // namespace

void PlayerPrefs::SetProductName(const std::string& name) { State().productName = name; }

void PlayerPrefs::SetDirectory(const std::string& directory) {
  Store& store = State();
  store.directory = directory;
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) Log::Warning("Prefs: cannot create " + directory + ": " + ec.message());
  Load(store);
}

const std::string& PlayerPrefs::Directory() { return Loaded().directory; }

std::optional<std::string> PlayerPrefs::GetString(const std::string& key) {
  const auto& values = Loaded().values;
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  return GetString(key).value_or(fallback);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }

void PlayerPrefs::DeleteKey(const std::string& key) { Loaded().values.erase(key); }

void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

void PlayerPrefs::SaveInBackground() {
  const Store& store = Loaded();
  Json doc = Json::object();
  for (const auto& [key, value] : store.values) doc[key] = Encode(value);
  // Keys are the game's own names; a key that is not UTF-8 is saved with replacement marks.
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  Writer().Hand([directory = store.directory, text = std::move(text)] { return WriteStore(directory, text); });
}

bool PlayerPrefs::FinishSaves() { return Report(Writer().WaitForAll()); }

bool PlayerPrefs::Save() {
  SaveInBackground();
  return FinishSaves();
}

}  // namespace engine
