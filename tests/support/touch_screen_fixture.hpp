#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

// A 1280x720 screen over an orthographic camera of size 5 at (0, 0, -10): 72 pixels a world
// unit, the origin at pixel (640, 360); a touch dispatcher reads the fingers.
class TouchScreenTest : public EngineTest {
 protected:
  static constexpr float kPixelsPerUnit = 72;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::SetScreenSize(1280, 720);
    auto go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<engine::Camera>();
    camera->SetPixelRect({0, 0, 1280, 720});
    engine::GameObject::Create("Touch")->AddComponent<TouchInspector>();
  }

  template <class C>
  std::shared_ptr<C> Make(const std::string& name, engine::Vector3 at = {}) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<C>();
  }

  static engine::Vector2 Pixels(engine::Vector3 world) {
    return {640 + world.x * kPixelsPerUnit, 360 + world.y * kPixelsPerUnit};
  }
  // One finger event, then one frame.
  void Finger(engine::InputEvent::Kind kind, engine::Vector2 pixels, int finger = 3) {
    engine::Input::PushEvent({kind, finger, pixels});
    RunFrames(1);
  }
  void Tap(engine::Vector3 world) {
    Finger(engine::InputEvent::Kind::FingerDown, Pixels(world));
    Finger(engine::InputEvent::Kind::FingerUp, Pixels(world));
  }

  std::shared_ptr<engine::Camera> camera;
};

}  // namespace testing_support
