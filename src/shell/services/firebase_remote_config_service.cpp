/*
 * Links the remote configuration to GlobalSettings and runs one chain of callbacks: fetch, then
 * activate, then apply. The constructor installs the key and value readers, so it must run before
 * ApplyActivated asks the settings to read them. The callbacks are static and use no instance, so
 * an answer that arrives late does not depend on the service object.
 */
#include "src/shell/services/firebase_remote_config_service.hpp"

#include <ctime>

#include "engine/log/log.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {

// The engine's clock is UTC; a line that read as local time would differ between machines
// and between two runs of the same input.
std::string UtcTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  // Writes into a local struct rather than the C library's shared one. With a four-digit year the
  // text takes 23 characters and a terminator, which fits the 32 below.
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace

FirebaseRemoteConfigService::FirebaseRemoteConfigService() { GlobalSettings::RemoteConfig() = {GetKeys, GetValue}; }

std::vector<std::string> FirebaseRemoteConfigService::GetKeys() { return engine::RemoteConfig::Keys(); }

// A missing key and a key with an empty value look the same to the caller.
std::string FirebaseRemoteConfigService::GetValue(const std::string& key) {
  return engine::RemoteConfig::GetValue(key).value_or(std::string());
}

void FirebaseRemoteConfigService::FetchDataAsync() {
  engine::Log::Info("Remote config: Fetching data...");
  // Every start fetches afresh.
  engine::RemoteConfig::Fetch(0, FetchComplete);
}

// The outcome is only logged; what happens next depends on the status read from Info.
void FirebaseRemoteConfigService::FetchComplete(engine::FetchOutcome outcome) {
  switch (outcome) {
    case engine::FetchOutcome::Canceled:
      engine::Log::Info("Remote config: Fetch canceled.");
      break;
    case engine::FetchOutcome::Faulted:
      engine::Log::Info("Remote config: Fetch encountered an error.");
      break;
    case engine::FetchOutcome::Completed:
      engine::Log::Info("Remote config: Fetch completed successfully!");
      break;
  }
  const auto info = engine::RemoteConfig::Info();
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success:
      // Fetched values are not in use until activated, so the settings are applied from this
      // callback and not here.
      engine::RemoteConfig::Activate(ApplyActivated);
      break;
    case engine::LastFetchStatus::Failure:
      // A failure for some other reason logs nothing more here. In every failure the settings stay
      // as they were.
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
        engine::Log::Info("Remote config: Fetch throttled until " + UtcTimeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
        engine::Log::Info("Remote config: Fetch failed for unknown reason");
      break;
    case engine::LastFetchStatus::Pending:
      engine::Log::Info("Remote config: Latest Fetch call still pending.");
      break;
  }
}

// The flag goes only into the log; the settings are read whether it is true or false. The event is
// published only when SetRemoteConfigValues returns true, and it names no single setting.
void FirebaseRemoteConfigService::ApplyActivated(bool activated) {
  engine::Log::Info("Remote config: Remote data loaded and ready (last fetch time " +
                    UtcTimeText(engine::RemoteConfig::Info().fetchTime) +
                    ") Result: " + (activated ? "True" : "False") + ".");
  // The settings store saves on this event, so the store holds what the game runs on.
  if (GlobalSettings::SetRemoteConfigValues())
    Events::EventAggregator::Instance().PublishEvent(
        Events::GlobalSettingsChanged(/*fromSettings=*/false, std::nullopt));
}
