#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/log/trace.hpp"
#include "engine/render/display.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"

namespace engine::ui {

// An engine with a headless display of a chosen size, a canvas at 1280 x 720 and the trace kept.
class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
    SetScreen(1280, 720);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    Trace::SetSink(nullptr);
    Display::Close();
    EngineTest::TearDown();
  }

  static void SetScreen(int width, int height) {
    ASSERT_TRUE(Display::Open({.headless = true, .width = width, .height = height}));
    Input::SetScreenSize(width, height);
  }

  // A child with a RectTransform; anchors both at `anchor` unless a stretch is given.
  static std::shared_ptr<RectTransform> MakeRect(const std::string& name, const std::shared_ptr<GameObject>& parent,
                                                 Vector2 size, Vector2 position = {}, Vector2 anchor = {0.5f, 0.5f}) {
    auto object = GameObject::Create(name, parent->transform());
    auto rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  // A press and a release at screen pixels, one frame each; more frames when `moveTo` is
  // given, through which the finger slides before lifting.
  void Tap(Vector2 at) { Swipe(at, at, 0); }
  void Swipe(Vector2 from, Vector2 to, int steps) {
    Input::PushEvent({InputEvent::Kind::FingerDown, 1, from});
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::PushEvent({InputEvent::Kind::FingerMove, 1, from + (to - from) * (static_cast<float>(i) / steps)});
      RunFrames(1);
    }
    Input::PushEvent({InputEvent::Kind::FingerUp, 1, to});
    RunFrames(2);
  }

  std::vector<nlohmann::json> TraceOf(const std::string& kind) const {
    std::vector<nlohmann::json> lines;
    for (const auto& l : trace)
      if (l["kind"] == kind) lines.push_back(l);
    return lines;
  }

  std::shared_ptr<GameObject> canvas;
  std::vector<nlohmann::json> trace;
};

inline void ExpectRectNear(Rect actual, Rect expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f) << label;
  EXPECT_NEAR(actual.y, expected.y, 0.5f) << label;
  EXPECT_NEAR(actual.width, expected.width, 0.5f) << label;
  EXPECT_NEAR(actual.height, expected.height, 0.5f) << label;
}

}  // namespace engine::ui
