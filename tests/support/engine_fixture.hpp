#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"

namespace testing_support {

// A fresh engine on the virtual clock with an empty active scene; captures warnings and errors.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(float frameSeconds = 1.0f / 60.0f) : _frameSeconds(frameSeconds) {}

  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Init(engine::ClockKind::Virtual, _frameSeconds);
    engine::SceneManager::CreateEmptyScene("Test");
    _hook = engine::Log::AddHook([this](const std::string& text, const std::string&, engine::LogKind kind) {
      if (kind != engine::LogKind::Info) logged.push_back(text);
    });
  }
  void TearDown() override {
    engine::Engine::Shutdown();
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

  std::vector<std::string> logged;

 private:
  float _frameSeconds;
  int _hook = 0;
};

}  // namespace testing_support
