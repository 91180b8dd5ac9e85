#include "engine/prefs/prefs.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kFileName = "prefs.json";

struct Store {
  std::string directory;
  bool loaded = false;
  std::map<std::string, std::string> values;
};

Store& State() {
  static Store store;
  return store;
}

std::string DefaultDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return (fs::path(dataHome) / "tapfarm").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home ? home : ".") / ".local" / "share" / "tapfarm").string();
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

// Returns a reason when the file cannot be taken as a store.
std::optional<std::string> Read(const fs::path& file, std::map<std::string, std::string>& values) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot open it";
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return "cannot read it";
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Not e.what(): it quotes the bad bytes, and log lines must stay UTF-8 for the trace.
    return "not valid JSON at byte " + std::to_string(e.byte);
  }
  if (!doc.is_object()) return "not a JSON object";
  for (const auto& [key, encoded] : doc.items()) {
    auto value = Decode(encoded);
    if (!value) return "bad value for \"" + key + "\"";
    values.emplace(key, std::move(*value));
  }
  return std::nullopt;
}

void Load(Store& store) {
  store.loaded = true;
  store.values.clear();
  const fs::path file = fs::path(store.directory) / kFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  const auto problem = Read(file, store.values);
  if (!problem) return;
  store.values.clear();
  const fs::path aside = file.string() + ".corrupt";
  fs::rename(file, aside, ec);
  Log::Warning("Prefs: " + file.string() + " is unreadable (" + *problem + "); starting empty" +
               (ec ? " (could not move it aside: " + ec.message() + ")" : ", kept as " + aside.string()));
}

Store& Loaded() {
  Store& store = State();
  if (store.directory.empty()) store.directory = DefaultDirectory();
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

}  // namespace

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

bool PlayerPrefs::Save() {
  const Store& store = Loaded();
  Json doc = Json::object();
  for (const auto& [key, value] : store.values) doc[key] = Encode(value);
  // Keys are the game's own names; a key that is not UTF-8 is saved with replacement marks.
  const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

  const fs::path file = fs::path(store.directory) / kFileName;
  const fs::path temporary = file.string() + ".tmp";
  std::string problem;
  std::error_code ec;
  fs::create_directories(store.directory, ec);
  if (WriteSynced(temporary, text, problem)) {
    fs::rename(temporary, file, ec);
    if (!ec) {
      Trace::Emit("prefs_saved");
      return true;
    }
    problem = "cannot replace " + file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
  }
  Log::Error("Prefs: not saved: " + problem);
  return false;
}

}  // namespace engine
