#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The remote configuration service: fetched values wait until Activate makes them the ones
// served. Completions run on the main thread in a later frame. The desktop form fetches from
// PlatformSettings::RemoteConfig() (assets/platform/remote_config.json), with its latency and
// failure.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };
enum class FetchOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

const char* ToString(DependencyStatus status);
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
  std::chrono::system_clock::time_point throttledEndTime{};
};

class RemoteConfig {
 public:
  static void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation);
  // A successful fetch younger than `cacheExpirySeconds` is reused instead of fetching again.
  static void Fetch(int cacheExpirySeconds, std::function<void(FetchOutcome)> completion);
  // `completion` gets true when fetched values were newly activated.
  static void Activate(std::function<void(bool activated)> completion);

  // The activated keys, in order.
  static std::vector<std::string> Keys();
  static std::optional<std::string> GetValue(const std::string& key);
  static RemoteConfigInfo Info();

  // Forgets fetched and activated values.
  static void Reset();
};

}  // namespace engine
