/*
 * Keeps one service alive across scene loads and brings up the remote configuration in steps:
 * Awake claims the instance, Start checks the dependencies, and a good result queues the
 * initialization behind the semaphore. The tracking calls are independent of that start-up: they
 * write records to the engine's trace and do nothing when it is off.
 */
#include "src/shell/services/firebase_service.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "src/core/async/semaphore_service.hpp"

namespace {

// Takes the fields by value, so it can add the record's kind and then move them on.
void TraceAnalytics(const char* what, nlohmann::json fields) {
  fields["what"] = what;
  engine::Trace::Emit("analytics", std::move(fields));
}

}  // namespace

void FirebaseService::TrackEvent(GACategories category, const std::string& action, std::optional<std::int64_t> value,
                                 const std::string& label) {
  // Leaves before the JSON is built, so tracking costs little with the trace off.
  if (!engine::Trace::Enabled()) return;
  // The category is written as its number, so reordering the enum would change the traces. A value
  // is added only when given, which keeps a real 0 apart from none.
  nlohmann::json fields{{"category", static_cast<int>(category)}, {"action", action}, {"label", label}};
  if (value) fields["value"] = *value;
  TraceAnalytics("event", std::move(fields));
}

void FirebaseService::TrackScreen(const std::string& screenName) {
  if (engine::Trace::Enabled()) TraceAnalytics("screen", {{"screen", screenName}});
}

void FirebaseService::TrackError(const std::string& source, const std::string& message) {
  if (engine::Trace::Enabled()) TraceAnalytics("error", {{"source", source}, {"message", message}});
}

void FirebaseService::Awake() {
  if (instance) {
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Ref<FirebaseService>::FromRaw(this);
  engine::DontDestroyOnLoad(gameObject());
}

void FirebaseService::Start() {
  // A duplicate that Awake has marked for destruction must not start a second check.
  if (!IsInstance()) return;
  engine::RemoteConfig::CheckAndFixDependencies(engine::BindAlive(*this, &FirebaseService::OnDependenciesChecked));
}

void FirebaseService::OnDependenciesChecked(engine::DependencyStatus status) {
  dependencyStatus = status;
  // Any other status ends the start-up here, and no remote configuration service is built.
  if (status != engine::DependencyStatus::Available) {
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + engine::ToString(status));
    return;
  }
  // The gate is held only while the start-up call runs; the fetch's answer comes later.
  SemaphoreService::ExecuteAsync(engine::BindAlive(*this, &FirebaseService::InitializeFirebase)).Forget();
}

void FirebaseService::InitializeFirebase() {
  _firebaseInitialized = true;
  // Built before the fetch, because its constructor gives the settings their readers.
  _remoteConfigService = std::make_unique<FirebaseRemoteConfigService>();
  _remoteConfigService->FetchDataAsync();
  engine::Log::Info("Firebase initialized");
}

namespace {
const engine::ComponentRegistration<FirebaseService> registration("FirebaseService");
}  // namespace
