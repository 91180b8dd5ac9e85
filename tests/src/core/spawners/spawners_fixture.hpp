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
#include "src/core/spawners/i_destroyable.hpp"
#include "support/touch_screen_fixture.hpp"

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

// The touch screen, with templates read as spawners get them from scene data.
class SpawnersTest : public testing_support::TouchScreenTest {
 protected:
  // Templates read from scene-file objects, as spawners get them from scene data.
  static std::vector<std::shared_ptr<engine::GameObject>> Templates(const std::vector<nlohmann::json>& objects) {
    nlohmann::json file;
    file["objects"] = objects;
    return engine::SceneBuilder::ReadJson(file, "templates.json");
  }
};

}  // namespace spawners_test
