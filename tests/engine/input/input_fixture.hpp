/*
 * Drives the engine frame by frame for the input tests and hands back what a game would read.
 * Events enter through a script given to Play() or one by one through Input::PushEvent, and
 * Frame() then runs one engine frame and collects its touches in the order Input lists them. Queue
 * or load first, then call Frame() once for each frame to be checked.
 */
#pragma once
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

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
  // The phase is used as an index, so the names must keep the order of TouchPhase.
  return out << "{" << t.fingerId << " " << names[static_cast<int>(t.phase)] << " (" << t.position.x << ","
             << t.position.y << ")}";
}

// A virtual-clock engine with an empty scene, recording the trace and the warnings.
class InputTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The resolver is static state: one left set would answer for the next test's named targets.
    ScriptedInput::SetTargetResolver(nullptr);
    EngineTest::TearDown();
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
};

inline InputEvent FingerEvent(InputEvent::Kind kind, std::int64_t finger, Vector2 position) {
  InputEvent e;
  e.kind = kind;
  e.platformFinger = finger;
  e.position = position;
  return e;
}

}  // namespace engine::test
