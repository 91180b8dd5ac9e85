#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_builder.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "support/tap_fixture.hpp"

namespace garden_test {

// A vegetable character with its animator, its main sound and the name "carrot".
inline nlohmann::json Vegetable(const std::string& name, const std::string& type, const std::string& clip) {
  return {{"name", name},
          {"components",
           {{{"type", "Animator"}, {"Controller", "anim/vegetable"}},
            {{"type", type}, {"MainSound", clip}, {"Talks", {{"AudioFileName", "carrot"}}}}}}};
}

// Garden objects made as the scene file makes them, tapped through the touch event, with
// their states and clips recorded as timed lines ("Name:State", "sound:audio/x").
class GardenTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    ActiveGameObjectController::AnimalNameSound.reset();
    ActiveGameObjectController::InstanceId = 0;
  }

  std::shared_ptr<engine::GameObject> Make(const nlohmann::json& object) {
    auto made = engine::Instantiate(engine::SceneBuilder::ReadJson({{"objects", {object}}}, "garden").front());
    made->SetName(object["name"].get<std::string>());
    RunFrames(1);  // starts
    lines.clear();
    return made;
  }
};

}  // namespace garden_test
