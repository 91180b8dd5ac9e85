// Whatever bytes are given as the --remote-config file. A refused file changes nothing; the
// values of one that loads reach the settings as the game applies them, and each setting ends
// holding its remote text's value or, when that does not read, its value before.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/platform/platform_settings.hpp"
#include "fuzz/scratch_folder.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/stored_value.hpp"

namespace {

// Ends in abort so that libFuzzer counts the input as a crash and keeps it.
[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "remote config file fuzz: %s\n", why.c_str());
  std::abort();
}

// Works out what one setting must hold now: the parsed remote text, or `before` when the key is
// absent or its text does not parse. A setting that held 5 must hold 7 after a remote "7", and
// still 5 after a text that does not read as its type.
template <class T>
void CheckApplied(const std::string& key, T before, T after) {
  const auto& values = engine::PlatformSettings::RemoteConfig().values;
  const auto it = values.find(key);
  const auto parsed = it == values.end() ? std::nullopt : StoredValue::Parse<T>(it->second);
  if (after != parsed.value_or(before)) Fail(key + " does not hold what its remote text says");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("remote");
  engine::Log::SetEchoToStderr(false);
  // The configuration is static and outlasts each input, so a known baseline is set every time; a
  // refused load is compared with it field by field.
  engine::RemoteConfigSource before;
  before.values = {{"UseUnityAds", "true"}};
  before.latencyMs = 777;
  engine::PlatformSettings::SetRemoteConfig(before);
  if (!engine::PlatformSettings::LoadRemoteConfig(folder.Write("remote_config.json", data, size))) {
    const auto& now = engine::PlatformSettings::RemoteConfig();
    if (now.values != before.values || now.latencyMs != before.latencyMs || now.fail != before.fail ||
        now.failureReason != before.failureReason)
      Fail("a refused file changed the remote configuration");
    return 0;
  }
  const auto& source = engine::PlatformSettings::RemoteConfig();
  // The upper bound is one day in milliseconds (24 * 60 * 60 * 1000); 0 and the full day both
  // pass.
  if (source.latencyMs < 0 || source.latencyMs > 86'400'000) Fail("a latency out of range was loaded");

  // Clears what the previous input applied, and must come before the old values are copied below.
  GlobalSettings::ResetToDefaults();
  GlobalSettings::RemoteConfig() = {
      [] {
        std::vector<std::string> keys;
        for (const auto& [key, value] : engine::PlatformSettings::RemoteConfig().values) keys.push_back(key);
        return keys;
      },
      [](const std::string& key) {
        const auto& values = engine::PlatformSettings::RemoteConfig().values;
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
      },
  };
  // Copies of the values, not the properties, are kept: a property holds a pointer to its setting
  // and would show the new value after the remote ones are applied. Entry i is paired with
  // property i of the second list, so both calls must give the same order.
  std::vector<std::variant<bool, std::int32_t>> old;
  for (const auto& property : GlobalSettings::SaveToUserPrefProperties())
    std::visit([&old](auto* value) { old.emplace_back(*value); }, property.Value);
  GlobalSettings::SetRemoteConfigValues();
  const auto properties = GlobalSettings::SaveToUserPrefProperties();
  for (std::size_t i = 0; i < properties.size(); ++i)
    std::visit(
        [&](auto* value) {
          using T = std::remove_pointer_t<decltype(value)>;
          CheckApplied<T>(std::string(properties[i].Name), std::get<T>(old[i]), *value);
        },
        properties[i].Value);
  return 0;
}
