/*
 * Starts the engine before each test and shuts it down afterwards, keeping in memory what it
 * reports in between. A test steps it with RunFrames while the trace sink and log hook append to
 * the vectors. Logged and TraceOf then search what has gathered so far.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace testing_support {

// A fresh engine on the virtual clock with an empty active scene; records the trace, and the
// warnings and errors logged.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(float frameSeconds = 1.0f / 60.0f) : _frameSeconds(frameSeconds) {}

  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Init(engine::ClockKind::Virtual, _frameSeconds);
    engine::SceneManager::CreateEmptyScene("Test");
    engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
    _hook = engine::Log::AddHook([this](const std::string& text, const std::string&, engine::LogKind kind) {
      if (kind == engine::LogKind::Warning) warnings.push_back(text);
      // A warning passes both tests and lands in both lists; an error lands only in this one.
      if (kind != engine::LogKind::Info) logged.push_back(text);
    });
  }
  void TearDown() override {
    // Runs with the sink and hook still attached, so messages from shutdown are recorded too.
    engine::Engine::Shutdown();
    // Both callbacks capture `this`, so they must be detached before the fixture is destroyed.
    engine::Trace::SetSink(nullptr);
    engine::Log::RemoveHook(_hook);
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::RunFrame();
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Copies matches in traced order; each line needs a "kind", as const operator[] requires the key
  // to exist.
  std::vector<nlohmann::json> TraceOf(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
      if (line["kind"] == kind) out.push_back(line);
    return out;
  }

  std::vector<std::string> logged;    // warnings and errors
  std::vector<std::string> warnings;  // warnings only
  std::vector<nlohmann::json> trace;

 private:
  float _frameSeconds;
  int _hook = 0;
};

}  // namespace testing_support
