/*
 * Turns four JSON files into typed settings for the desktop services, each held in its own slot of
 * one shared state. A getter fills an empty slot from its default file, or with built-in defaults
 * when that fails, and from then on returns the slot without touching the disk. Load and Set write
 * the slot directly, so one that succeeds before the first getter spares the default file from
 * being read.
 */
#include "engine/platform/platform_settings.hpp"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/project.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// An empty slot differs from one holding defaults: only the empty one makes a getter read its
// file.
struct Settings {
  std::optional<AdBehaviour> ads;
  std::optional<RemoteConfigSource> remoteConfig;
  std::optional<ReviewBehaviour> review;
  std::optional<PlatformIds> ids;
};

Settings& State() {
  static Settings settings;
  return settings;
}

// Nothing means the problem is already logged, so LoadInto adds no second line. A document such as
// [1, 2] parses but is refused, since the parsers look fields up by key.
std::optional<Json> ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("Platform settings: cannot read " + path);
    return std::nullopt;
  }
  try {
    Json document = Json::parse(in);
    if (!document.is_object()) throw std::runtime_error("not a JSON object");
    return document;
  } catch (const std::exception& e) {
    Log::Error("Platform settings: " + path + ": " + e.what());
    return std::nullopt;
  }
}

// A day: longer than any answer a stand-in should keep the game waiting for.
constexpr std::int64_t kMaxMs = 86'400'000;

// A stand-in's delay: a whole number of milliseconds that the clock can hold.
int Milliseconds(const Json& j, const char* key, int fallback) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  // The JSON parser stores non-negative integers as unsigned and negative ones as signed, hence
  // two tests: 86400000 passes, 86400001 fails the first, -5 fails the second, and 300.0 is a
  // float and no integer. Comparing as unsigned keeps a number beyond the signed 64-bit range from
  // wrapping into an accepted one.
  const bool fits = it->is_number_integer() &&
                    (it->is_number_unsigned() ? it->get<std::uint64_t>() <= kMaxMs : it->get<std::int64_t>() >= 0);
  if (!fits)
    throw std::invalid_argument("\"" + std::string(key) + "\" must be a whole number of milliseconds from 0 to " +
                                std::to_string(kMaxMs) + ", got " + it->dump());
  return static_cast<int>(it->get<std::int64_t>());
}

// Parses `path` with `parse`; any missing file, bad JSON or wrongly typed field leaves `slot`
// as it was.
template <class T, class Parse>
bool LoadInto(std::optional<T>& slot, const std::string& path, Parse parse) {
  const auto document = ReadJson(path);
  if (!document) return false;
  try {
    // The parser builds a whole new value before the assignment, so a throw halfway cannot leave a
    // mix of old and new fields.
    slot = parse(*document);
    return true;
  } catch (const std::exception& e) {  // a wrongly typed field, or one out of its range
    Log::Error("Platform settings: " + path + ": " + e.what());
    return false;
  }
}

// Starts from the struct's defaults, not the slot's present values: loading just {"fill": false}
// after a Set with a latency of 50 brings latencyMs back to 300.
AdBehaviour ParseAds(const Json& j) {
  AdBehaviour b;
  b.fill = j.value("fill", b.fill);
  b.fail = j.value("fail", b.fail);
  b.showFail = j.value("show_fail", b.showFail);
  b.latencyMs = Milliseconds(j, "latency_ms", b.latencyMs);
  b.showMs = Milliseconds(j, "show_ms", b.showMs);
  return b;
}

RemoteConfigSource ParseRemoteConfig(const Json& j) {
  RemoteConfigSource s;
  s.latencyMs = Milliseconds(j, "latency_ms", s.latencyMs);
  s.fail = j.value("fail", s.fail);
  s.failureReason = j.value("failure_reason", s.failureReason);
  // Values are text, as the real service hands them out; other JSON scalars are written as text.
  const auto values = j.find("values");
  // Without "values" the map stays empty. The number 5 becomes the text 5, while a string is taken
  // as it is, because dump would add quotes.
  if (values != j.end())
    for (const auto& [key, value] : values->items())
      s.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return s;
}

ReviewBehaviour ParseReview(const Json& j) {
  ReviewBehaviour b;
  b.fail = j.value("fail", b.fail);
  b.latencyMs = Milliseconds(j, "latency_ms", b.latencyMs);
  return b;
}

PlatformIds ParseIds(const Json& j) {
  PlatformIds ids;
  ids.applicationId = j.value("application_id", "");
  // A network left out counts as an empty object and gives empty identifiers; one that is not an
  // object makes value throw, and the whole load fails.
  const Json a = j.value("ad_network_a", Json::object());
  ids.adNetworkABannerUnitId = a.value("banner_unit_id", "");
  ids.adNetworkAInterstitialUnitId = a.value("interstitial_unit_id", "");
  ids.adNetworkATestDeviceIds = a.value("test_device_ids", std::vector<std::string>{});
  ids.adNetworkBGameId = j.value("ad_network_b", Json::object()).value("game_id", "");
  return ids;
}

// First use without an explicit Load or Set reads the shipped file; if that fails the
// built-in defaults hold.
template <class T, class Parse>
const T& Get(std::optional<T>& slot, const char* file, Parse parse) {
  // Storing T{} on failure keeps a bad file from being read and logged again at the next call. The
  // slot is assigned in place, so a returned reference stays valid and shows later Load and Set
  // values.
  if (!slot && !LoadInto(slot, AssetPaths::Resolve(std::string("platform/") + file), parse)) slot = T{};
  return *slot;
}

}  // namespace

bool PlatformSettings::LoadAds(const std::string& path) { return LoadInto(State().ads, path, ParseAds); }
bool PlatformSettings::LoadRemoteConfig(const std::string& path) {
  return LoadInto(State().remoteConfig, path, ParseRemoteConfig);
}
bool PlatformSettings::LoadReview(const std::string& path) { return LoadInto(State().review, path, ParseReview); }
bool PlatformSettings::LoadIds(const std::string& path) { return LoadInto(State().ids, path, ParseIds); }

const AdBehaviour& PlatformSettings::Ads() { return Get(State().ads, "ads.json", ParseAds); }
const RemoteConfigSource& PlatformSettings::RemoteConfig() {
  return Get(State().remoteConfig, "remote_config.json", ParseRemoteConfig);
}
const ReviewBehaviour& PlatformSettings::Review() { return Get(State().review, "review.json", ParseReview); }
const PlatformIds& PlatformSettings::Ids() { return Get(State().ids, "ids.json", ParseIds); }

void PlatformSettings::SetAds(const AdBehaviour& behaviour) { State().ads = behaviour; }
void PlatformSettings::SetRemoteConfig(const RemoteConfigSource& source) { State().remoteConfig = source; }
void PlatformSettings::SetReview(const ReviewBehaviour& behaviour) { State().review = behaviour; }
void PlatformSettings::SetIds(const PlatformIds& ids) { State().ids = ids; }

}  // namespace engine
