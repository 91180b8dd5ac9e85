/*
 * Acts out a remote configuration service with the platform settings as its server. Dependency
 * checks, fetches and activations are traced at once and finish in delayed callbacks. Fetch puts
 * values in a waiting slot, Activate moves them to the active map, and Keys and GetValue read just
 * that map, so new values stay unseen until Activate's callback has run.
 */
#include <map>

#include "engine/log/trace.hpp"
#include "engine/platform/detail/main_thread.hpp"
#include "engine/platform/platform_settings.hpp"
#include "engine/platform/remote_config.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

// A throttled fetch may try again this much later; the real service decides this itself.
constexpr std::chrono::minutes kThrottlePeriod{60};

struct RemoteState {
  std::optional<std::map<std::string, std::string>> fetched;  // waiting for Activate
  std::map<std::string, std::string> active;
  RemoteConfigInfo info;
  bool everFetched = false;
  // Goes up by one at each Reset, so a callback can tell whether the state is still the one it was
  // scheduled under.
  int generation = 0;
};

RemoteState& State() {
  static RemoteState state;
  return state;
}

// Work queued in generation 0 is dropped once Reset has made it 1. Its completion is then never
// called, so a caller cannot count on an answer across a Reset.
template <class Work>
void Later(int delayMs, Work work) {
  RunOnMainThreadLater(delayMs, [generation = State().generation, work = std::move(work)]() mutable {
    if (generation == State().generation) work();
  });
}

void TraceRemote(const char* action, nlohmann::json extra = nlohmann::json::object()) {
  extra["action"] = action;
  Trace::Emit("remote_config", std::move(extra));
}

}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success:
      return "Success";
    case LastFetchStatus::Failure:
      return "Failure";
    case LastFetchStatus::Pending:
      break;
  }
  return "Pending";
}

const char* ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Throttled:
      return "Throttled";
    case FetchFailureReason::Error:
      return "Error";
    case FetchFailureReason::Invalid:
      break;
  }
  return "Invalid";
}

void RemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
  TraceRemote("check_dependencies");
  Later(0, [continuation = std::move(continuation)] {
    if (continuation) continuation(DependencyStatus::Available);
  });
}

void RemoteConfig::Fetch(int cacheExpirySeconds, std::function<void(FetchOutcome)> completion) {
  TraceRemote("fetch", {{"cache_expiry_s", cacheExpirySeconds}});
  auto& s = State();
  const auto now = engine::Time::Now();
  // Decided before the status turns Pending, which would make it false. With an expiry of 3600,
  // values 3599 seconds old are reused and values exactly 3600 seconds old are not. A failed or
  // pending last fetch rules out reuse, however fresh the values.
  const bool cached = s.everFetched && s.info.lastFetchStatus == LastFetchStatus::Success &&
                      now - s.info.fetchTime < std::chrono::seconds(cacheExpirySeconds);
  const int latencyMs = cached ? 0 : PlatformSettings::RemoteConfig().latencyMs;
  s.info.lastFetchStatus = LastFetchStatus::Pending;
  Later(latencyMs, [cached, completion = std::move(completion)] {
    auto& state = State();
    // Failure and values are read when the answer is due, so settings changed during the wait take
    // effect; the latency and the cached decision stay as they were at the call.
    const auto& source = PlatformSettings::RemoteConfig();
    const auto done = engine::Time::Now();
    // A cached answer succeeds even when the settings say fail. A failure leaves earlier fetched
    // values and their fetchTime in place.
    if (!cached && source.fail) {
      const bool throttled = source.failureReason == "throttled";
      state.info.lastFetchStatus = LastFetchStatus::Failure;
      state.info.lastFetchFailureReason = throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
      if (throttled) state.info.throttledEndTime = done + kThrottlePeriod;
      TraceRemote("fetch_failed", {{"reason", ToString(state.info.lastFetchFailureReason)}});
      if (completion) completion(FetchOutcome::Faulted);
      return;
    }
    // Reuse keeps the old fetchTime, so repeated cached fetches do not prolong the life of the
    // values.
    if (!cached) {
      state.fetched = source.values;
      state.info.fetchTime = done;
      state.everFetched = true;
    }
    state.info.lastFetchStatus = LastFetchStatus::Success;
    state.info.lastFetchFailureReason = FetchFailureReason::Invalid;
    TraceRemote("fetched", {{"cached", cached}});
    if (completion) completion(FetchOutcome::Completed);
  });
}

void RemoteConfig::Activate(std::function<void(bool)> completion) {
  TraceRemote("activate");
  Later(0, [completion = std::move(completion)] {
    auto& state = State();
    // Activating the values already served changes nothing and says so.
    const bool activated = state.fetched.has_value() && *state.fetched != state.active;
    // Must follow the comparison, which needs the fetched map intact. Emptying the slot afterwards
    // makes a second Activate report false unless another fetch finished in between.
    if (state.fetched) state.active = std::move(*state.fetched);
    state.fetched.reset();
    if (completion) completion(activated);
  });
}

std::vector<std::string> RemoteConfig::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : State().active) keys.push_back(key);
  return keys;
}

std::optional<std::string> RemoteConfig::GetValue(const std::string& key) {
  const auto& active = State().active;
  const auto it = active.find(key);
  if (it == active.end()) return std::nullopt;
  return it->second;
}

RemoteConfigInfo RemoteConfig::Info() { return State().info; }

// The new state is built before the assignment and so still reads the old generation; starting
// again at 0 would let callbacks from generation 0 run.
void RemoteConfig::Reset() { State() = RemoteState{.generation = State().generation + 1}; }

}  // namespace engine
