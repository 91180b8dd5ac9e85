/*
 * Shared base for the jungle tests: it builds an animal from JSON, starts it, and can run frames
 * until a task ends.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_builder.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "support/tap_fixture.hpp"

namespace jungle_test {

// Jungle animals made as the scene file makes them, tapped through made-up gesture records.
class JungleTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    // The name sound is static and would otherwise carry over from one test to the next.
    ActiveGameObjectController::AnimalNameSound.reset();
  }
  std::shared_ptr<engine::GameObject> Build(const nlohmann::json& object) {
    // The built object serves as a template and the test gets a copy of it, hence "(Clone)" in the
    // traced names.
    auto made = engine::Instantiate(engine::SceneBuilder::ReadJson({{"objects", {object}}}, "test").front());
    RunFrames(1);  // starts
    lines.clear();
    return made;
  }
  // Gives up after maxFrames, 30 s at 60 frames a second, without reporting it, so callers check
  // the outcome themselves.
  template <class T>
  void RunUntil(const T& task, int maxFrames = 1800) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) RunFrames(1);
  }
};

constexpr double kFrameMs = 1000.0 / 60.0;

}  // namespace jungle_test
