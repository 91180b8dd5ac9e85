#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/render/camera.hpp"
#include "src/scenes/clouds/cloud_dispatcher.hpp"
#include "src/scenes/clouds/jelly_cloud_controller.hpp"
#include "support/tap_fixture.hpp"

namespace clouds_test {

// A main camera at the origin and the dispatcher with the game's own cloud template.
class CloudsTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    _camera = camera->AddComponent<engine::Camera>();
  }

  std::shared_ptr<CloudDispatcher> MakeSky(float speed = 0.21f, nlohmann::json cloudFields = nlohmann::json::object()) {
    const nlohmann::json object{{"name", "JellyClouds"},
                                {"components",
                                 {{{"type", "CloudDispatcher"},
                                   {"CloudSpeedMin", speed},
                                   {"CloudSpeedMax", speed + 0.005f},
                                   {"CloudPrefab", "prefabs/JellyCloud"}}}}};
    auto made = engine::Instantiate(engine::SceneBuilder::ReadJson({{"objects", {object}}}, "sky").front());
    made->SetName("JellyClouds");
    auto dispatcher = made->GetComponent<CloudDispatcher>();
    RunFrames(1);  // the dispatcher starts and makes its clouds
    for (const auto& cloud : dispatcher->Clouds())
      for (const auto& [field, value] : cloudFields.items()) {
        if (field == "AppearAfterExplode") cloud.Lock()->AppearAfterExplode = value;
        if (field == "RainEnabled") cloud.Lock()->RainEnabled = value;
        if (field == "ThudnersEnabled") cloud.Lock()->ThudnersEnabled = value;
      }
    RunFrames(2);  // the clouds start, build their soft bodies and find them
    lines.clear();
    return dispatcher;
  }
  // Half the visible width: the top-right corner's x with the camera at the origin.
  float HalfWidth() const { return _camera->ViewportToWorldPoint({1, 1, 1}).x; }
  float Top() const { return _camera->ViewportToWorldPoint({1, 1, 1}).y; }

  // A finger coming down on the cloud, or lifting off it, without a drag.
  static void Press(const JellyCloudController& cloud, engine::TouchPhase phase) {
    const auto id = static_cast<std::int32_t>(cloud.transform()->GetInstanceID());
    Touch({id}, {id}, phase);
  }
  static double CentreX(const JellyCloudController& cloud) {
    return cloud.PointsRigids.front().Lock()->transform()->Position().x;
  }

  std::shared_ptr<engine::Camera> _camera;
};

}  // namespace clouds_test
