#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/trace.hpp"
#include "engine/platform/platform_settings.hpp"
#include "engine/time/time.hpp"
#include "support/engine_fixture.hpp"

namespace engine {

// A fresh engine whose trace is kept, with quick stand-ins unless a test sets otherwise.
class PlatformTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
    PlatformSettings::SetAds({.latencyMs = 100, .showMs = 500});
    PlatformSettings::SetReview({.latencyMs = 100});
  }
  void TearDown() override {
    Trace::SetSink(nullptr);
    EngineTest::TearDown();
  }
  // Runs frames until `done` holds, at most `limit` frames; returns whether it held.
  template <class Done>
  bool RunUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Engine::RunFrame();
    return done();
  }
  std::vector<nlohmann::json> TraceOf(const std::string& kind) const {
    std::vector<nlohmann::json> lines;
    for (const auto& l : trace)
      if (l["kind"] == kind) lines.push_back(l);
    return lines;
  }

  std::vector<nlohmann::json> trace;
};

}  // namespace engine
