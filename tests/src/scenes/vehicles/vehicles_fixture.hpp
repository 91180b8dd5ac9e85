#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "support/tap_fixture.hpp"

namespace vehicles_test {

// Vehicles made from scene data, as the road's templates are, on a floor; the clips played
// kept as timed "sound:clip" lines.
class VehiclesTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    // The timed lines of the tap tests, and every trace line for the volumes of the clips.
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      trace.push_back(line);
      if (line["kind"] == "sound_played") lines.push_back({"sound:" + line["clip"].get<std::string>(), NowMs()});
    });
    auto floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -1.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
  }

  // Two wheels, each on a motorised joint of the body; `extra` adds to the body's components.
  static nlohmann::json CarJson(const std::string& name, nlohmann::json extra, float speed = -360) {
    nlohmann::json components = {{{"type", "Rigidbody2D"}, {"Mass", 3}},
                                 {{"type", "BoxCollider2D"}, {"Size", {2.4, 1.0}}}};
    nlohmann::json children = nlohmann::json::array();
    for (const auto& [wheel, x] : {std::pair{"WheelBack", -0.7}, std::pair{"WheelFront", 0.7}}) {
      components.push_back({{"type", "WheelJoint2D"},
                            {"ConnectedBody", name + "/" + wheel},
                            {"Anchor", {x, -0.7}},
                            {"UseMotor", true},
                            {"Motor", {{"MotorSpeed", speed}, {"MaxMotorTorque", 500}}}});
      children.push_back(
          {{"name", wheel},
           {"position", {x, -0.7, 0}},
           {"components",
            {{{"type", "Rigidbody2D"}, {"Mass", 0.4}}, {{"type", "CircleCollider2D"}, {"Radius", 0.3}}}}});
    }
    for (auto& c : extra) components.push_back(c);
    return {{"name", name}, {"components", components}, {"children", children}};
  }
  static nlohmann::json Tires(const std::string& name) {
    return {{{"object", name}, {"component", "WheelJoint2D"}, {"index", 0}},
            {{"object", name}, {"component", "WheelJoint2D"}, {"index", 1}}};
  }

  // A live object made as the scene file would make it, started.
  std::shared_ptr<engine::GameObject> Build(const nlohmann::json& object) {
    auto made = engine::Instantiate(engine::SceneBuilder::ReadJson({{"objects", {object}}}, "test.json").front());
    made->SetName(object["name"].get<std::string>());
    RunFrames(1);
    return made;
  }

  static std::vector<float> MotorSpeeds(const std::shared_ptr<engine::GameObject>& body) {
    std::vector<float> speeds;
    for (const auto& joint : body->GetComponents<engine::WheelJoint2D>()) speeds.push_back(joint->Motor().MotorSpeed);
    return speeds;
  }
  static std::vector<float> Torques(const std::shared_ptr<engine::GameObject>& body) {
    std::vector<float> torques;
    for (const auto& joint : body->GetComponents<engine::WheelJoint2D>())
      torques.push_back(joint->Motor().MaxMotorTorque);
    return torques;
  }
};

}  // namespace vehicles_test
