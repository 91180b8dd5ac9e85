#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/spawners/i_destroyable.hpp"
#include "support/engine_fixture.hpp"

namespace spawners_test {

// A copy that takes `Frames` frames to leave, like one playing its own leaving animation.
class LeavesSlowly : public engine::Component, public IDestroyable {
 public:
  int Frames = 3;
  bool DestroyInProgress() const override { return _leaving; }
  engine::Task<> Destroy() override { return Leave(); }

 private:
  engine::Task<> Leave() {
    _leaving = true;
    for (int i = 0; i < Frames; ++i) {
      auto frame = engine::NextFrame();
      co_await frame;
    }
    engine::Destroy(gameObject());
  }
  bool _leaving = false;
};

inline const engine::ComponentRegistration<LeavesSlowly> leavesSlowlyRegistration(
    "LeavesSlowly", {engine::Field("Frames", &LeavesSlowly::Frames)});

// A template object with nothing but a name.
inline nlohmann::json Plain(const std::string& name) { return {{"name", name}}; }

// A 1280x720 screen over an orthographic camera of size 5 at (0, 0, -10): 72 pixels a world
// unit, the origin at pixel (640, 360); a touch dispatcher reads the fingers.
class SpawnersTest : public testing_support::EngineTest {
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

  // Templates read from scene-file objects, as spawners get them from scene data.
  static std::vector<std::shared_ptr<engine::GameObject>> Templates(const std::vector<nlohmann::json>& objects) {
    nlohmann::json file;
    file["objects"] = objects;
    return engine::SceneBuilder::ReadJson(file, "templates.json");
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

}  // namespace spawners_test
