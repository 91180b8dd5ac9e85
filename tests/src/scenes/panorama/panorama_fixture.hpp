/*
 * Gives the panorama tests a scene with a main camera, a helper that puts a component on a new
 * object, and an optional zoom and world pair. Derived fixtures call SetUp first and then add what
 * they need; zoom stays null unless MakeZoomAndWorld is called.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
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

  // The position is set before the component is added, so the component finds its object already
  // in place.
  template <class C>
  std::shared_ptr<C> Make(const std::string& name, engine::Vector3 at = {}) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<C>();
  }

  // The two scene singletons, with every focus change written to `focus` ("On House").
  void MakeZoomAndWorld() {
    zoom = Make<GlobalZoom>("Zoom");
    world = Make<GlobalMovementAndZoom>("World");
    zoom->FocusOn.AddListener(
        [this](const std::string& sender, const engine::Ref<engine::Transform>&) { focus.push_back("On " + sender); });
    zoom->FocusOff.AddListener(
        [this](const std::string& sender, const engine::Ref<engine::Transform>&) { focus.push_back("Off " + sender); });
  }

  std::shared_ptr<engine::Camera> camera;
  std::shared_ptr<GlobalZoom> zoom;
  std::shared_ptr<GlobalMovementAndZoom> world;
  // Holds the events in the order they were raised, so tests can check sequence as well as number.
  std::vector<std::string> focus;
};

}  // namespace panorama_test
