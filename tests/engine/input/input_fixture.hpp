#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace engine::test {

// One frame's touches, compared as a whole so a failure shows the frame.
struct SeenTouch {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
  bool operator==(const SeenTouch&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SeenTouch& t) {
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  return out << "{" << t.fingerId << " " << names[static_cast<int>(t.phase)] << " (" << t.position.x << ","
             << t.position.y << ")}";
}

// A virtual-clock engine with an empty scene, recording the trace and the warnings.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Init(ClockKind::Virtual);
    SceneManager::CreateEmptyScene("Test");
    Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
    logHook = Log::AddHook([this](const std::string& text, const std::string&, LogKind kind) {
      if (kind == LogKind::Warning) warnings.push_back(text);
    });
  }

  void TearDown() override {
    Log::RemoveHook(logHook);
    Trace::SetSink(nullptr);
    ScriptedInput::SetTargetResolver(nullptr);
    Engine::Shutdown();
  }

  static std::vector<SeenTouch> Frame() {
    Engine::RunFrame();
    std::vector<SeenTouch> seen;
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      seen.push_back({t.fingerId, t.phase, t.position});
    }
    return seen;
  }

  static void Play(const std::string& eventsJson) {
    ScriptedInput::Load(nlohmann::json::parse("{\"events\": " + eventsJson + "}"), "test.json");
  }

  std::vector<nlohmann::json> TraceOf(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
      if (line["kind"] == kind) out.push_back(line);
    return out;
  }

  std::vector<nlohmann::json> trace;
  std::vector<std::string> warnings;
  int logHook = 0;
};

inline InputEvent FingerEvent(InputEvent::Kind kind, std::int64_t finger, Vector2 position) {
  InputEvent e;
  e.kind = kind;
  e.platformFinger = finger;
  e.position = position;
  return e;
}

}  // namespace engine::test
