/*
 * Gives service tests a clean start, a configuration source they can script, and ways to read back
 * what was logged and published. The settings, the service instance and the remote configuration
 * are static, so they are reset before and after each test, and the reader and source found at the
 * start are put back at the end.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/platform/platform_settings.hpp"
#include "engine/platform/remote_config.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/services/firebase_service.hpp"
#include "support/engine_fixture.hpp"

namespace services_test {

// A fresh process for the start-up services: default settings, nothing fetched, the remote
// configuration served from `Serve`.
class ServicesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GlobalSettings::ResetToDefaults();
    FirebaseService::ForgetInstance();
    _savedReader = GlobalSettings::RemoteConfig();
    _savedSource = engine::PlatformSettings::RemoteConfig();
    engine::RemoteConfig::Reset();
  }
  void TearDown() override {
    engine::RemoteConfig::Reset();
    engine::PlatformSettings::SetRemoteConfig(_savedSource);
    // RemoteConfig() returns a reference, so this assignment replaces the reader for the whole
    // process.
    GlobalSettings::RemoteConfig() = _savedReader;
    FirebaseService::ForgetInstance();
    GlobalSettings::ResetToDefaults();
    EngineTest::TearDown();
  }

  // By default the answer comes without delay and succeeds; failureReason has a meaning only
  // together with fail.
  static void Serve(std::map<std::string, std::string> values, int latencyMs = 0, bool fail = false,
                    std::string failureReason = "error") {
    engine::PlatformSettings::SetRemoteConfig({std::move(values), latencyMs, fail, std::move(failureReason)});
  }

  // Returns before a frame has run, so tests call RunFrames to let the component start.
  template <class T>
  static std::shared_ptr<T> Make(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  // The texts of the information lines logged so far.
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> out;
    for (const auto& line : TraceOf("log"))
      if (line["level"] == "info") out.push_back(line["text"]);
    return out;
  }
  // Matches any part of a line, so callers can leave out text that varies.
  bool InfoLogged(const std::string& text) const {
    for (const auto& line : InfoLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::size_t Published(const std::string& type) const {
    std::size_t n = 0;
    for (const auto& line : TraceOf("event"))
      if (line["type"] == type) ++n;
    return n;
  }

 private:
  RemoteConfigReader _savedReader;
  engine::RemoteConfigSource _savedSource;
};

}  // namespace services_test
