#pragma once
#include <string>
#include <vector>

#include "engine/platform/remote_config.hpp"

// Fetches the remote configuration once and hands it to GlobalSettings, which applies the
// switches it knows. Building one connects the settings to its keys and values.
class FirebaseRemoteConfigService {
 public:
  FirebaseRemoteConfigService();

  // Every key of the activated configuration.
  static std::vector<std::string> GetKeys();
  // The activated value of `key` as the service hands it out, as text; empty when absent.
  static std::string GetValue(const std::string& key);

  // Starts a fetch that bypasses the cache; its answer is applied in a later frame.
  void FetchDataAsync();

 private:
  static void FetchComplete(engine::FetchOutcome outcome);
  static void ApplyActivated(bool activated);
};
