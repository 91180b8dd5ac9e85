#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "support/engine_fixture.hpp"

namespace panorama_test {

// An empty scene with an orthographic main camera of size 5 at (0, 0, -10).
class PanoramaTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<engine::Camera>();
  }

  template <class C>
  std::shared_ptr<C> Make(const std::string& name, engine::Vector3 at = {}) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<C>();
  }

  std::shared_ptr<engine::Camera> camera;
};

}  // namespace panorama_test
