#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/remote_config.hpp"
#include "src/shell/services/firebase_remote_config_service.hpp"
#include "src/shell/services/ga_categories.hpp"

// The app services' start-up, once per process: checks the services, then, through the
// start-up gate, starts the remote configuration. Also the analytics facade, whose events go
// nowhere but the trace. A copy in a later scene removes itself and starts nothing.
class FirebaseService : public engine::Component {
 public:
  static engine::Ref<FirebaseService> Instance() { return instance; }
  bool FirebaseInitialized() const { return _firebaseInitialized; }

  static void TrackEvent(GACategories category, const std::string& action, std::optional<std::int64_t> value = {},
                         const std::string& label = {});
  static void TrackScreen(const std::string& screenName);
  static void TrackError(const std::string& source, const std::string& message);
  void SetUserProperties() {}

  void Awake() override;
  void Start() override;

  // A fresh process again (tests).
  static void ForgetInstance() { instance = {}; }

 private:
  bool IsInstance() const { return instance.Lock().get() == this; }
  void OnDependenciesChecked(engine::DependencyStatus status);
  void InitializeFirebase();

  bool _firebaseInitialized = false;
  engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
  std::unique_ptr<FirebaseRemoteConfigService> _remoteConfigService;
  static inline engine::Ref<FirebaseService> instance;
};
