#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"

// Keeps GlobalSettings in the preference store. The first instance to start in the process
// loads the stored values and publishes GlobalSettingsChanged (FromSettings true); every
// instance writes all stored settings back on each change not raised by loading.
class UserPreferences : public engine::Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
 public:
  // The platform services loading needs; the app connects them. Until then the version text
  // is empty and no localization language is reported (English is chosen).
  struct PlatformServices {
    std::function<std::string()> ApplicationVersion;
    std::function<std::optional<std::string>()> CurrentLanguageName;
    std::function<void(const std::string& name)> SetCurrentLanguageName;
  };
  static PlatformServices& Platform();

  void Start() override;
  // Its saves are written in the background: they are on disk, and how they went is told,
  // before it goes.
  void OnDestroy() override;
  void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

  // The start-up load: first-run date, version, run count, sound, music, language, the
  // switches. A stored value that cannot be read keeps that setting's default and logs a
  // warning naming its key; the rest still loads.
  void SetActivityOnAppStart();

  static bool IsInitialized() { return _isInitialized; }
  // A fresh process again, for tests.
  static void ForgetInitialized() { _isInitialized = false; }

 private:
  Events::EventAggregator& _eventAggregator = Events::EventAggregator::Instance();
  static inline bool _isInitialized = false;
};
