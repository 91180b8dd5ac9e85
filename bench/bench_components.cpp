// Components of the benchmark scenes (bench/assets/scenes/Bench*.json); they measure the engine,
// not the game.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"

namespace tapfarm {
namespace {

class BenchSpinner : public engine::Component {
 public:
  float DegreesPerSecond = 90.0f;
  void Update() override { transform()->Rotate({0, 0, DegreesPerSecond * engine::Time::DeltaTime()}); }
};

// Fills the scene with `Count` spinning objects when it starts.
class BenchSpawner : public engine::Component {
 public:
  int Count = 2000;
  void Start() override {
    for (int i = 0; i < Count; ++i) {
      auto o = engine::GameObject::Create("Spinner " + std::to_string(i));
      o->transform()->SetPosition(
          {static_cast<float>(i % 50) * 0.4f - 10.0f, static_cast<float>(i / 50) * 0.25f - 5.0f, 0});
      o->AddComponent<BenchSpinner>();
    }
  }
};

// Creates and destroys `PerFrame` objects every frame, to show that memory stays flat.
class BenchChurn : public engine::Component {
 public:
  int PerFrame = 1000;
  void Update() override {
    for (int i = 0; i < PerFrame; ++i) {
      auto o = engine::GameObject::Create("Churn");
      o->AddComponent<BenchSpinner>();
      engine::Destroy(o);
    }
  }
};

// Fills the main camera's view with `Count` sprites of about `PixelSize` pixels, cycling
// through `Sprites`; every `SpinEvery`-th one turns slowly. Each picture gets its own sorting
// order so that sprites of one texture are drawn next to each other.
class BenchSpriteSpawner : public engine::Component {
 public:
  int Count = 500;
  float PixelSize = 64.0f;
  int SpinEvery = 10;
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;
  void Start() override {
    auto camera = engine::Camera::Main();
    if (!camera || Sprites.empty()) return;
    const float pixelsPerUnit = camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x;
    const int columns = 25;
    const int rows = (Count + columns - 1) / columns;
    for (int i = 0; i < Count; ++i) {
      const auto index = static_cast<std::size_t>(i) % Sprites.size();
      const auto& sprite = Sprites[index];
      if (!sprite) continue;
      const float viewportX = (static_cast<float>(i % columns) + 0.5f) / columns;
      const float viewportY = (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows);
      auto o = engine::GameObject::Create("Sprite " + std::to_string(i));
      auto position = camera->ViewportToWorldPoint({viewportX, viewportY, 10});
      position.z = 0;
      o->transform()->SetPosition(position);
      const float side = std::max(sprite->Bounds().Size().x, sprite->Bounds().Size().y) * pixelsPerUnit;
      const float scale = side > 0 ? PixelSize / side : 1.0f;
      o->transform()->SetLocalScale({scale, scale, 1});
      auto renderer = o->AddComponent<engine::SpriteRenderer>();
      renderer->SetSprite(sprite);
      renderer->SetSortingOrder(static_cast<int>(index));
      if (SpinEvery > 0 && i % SpinEvery == 0) o->AddComponent<BenchSpinner>()->DegreesPerSecond = 15.0f;
    }
  }
};

// Switches the named scene objects off before they start, to measure a scene without them.
class BenchSwitchOff : public engine::Component {
 public:
  std::vector<std::string> Objects;
  void Awake() override {
    for (const auto& name : Objects)
      if (const auto object = engine::GameObject::Find(name)) object->SetActive(false);
  }
};

const engine::ComponentRegistration<BenchSpinner> regSpinner("BenchSpinner",
                                                             {engine::Field("DegreesPerSecond",
                                                                            &BenchSpinner::DegreesPerSecond)});
const engine::ComponentRegistration<BenchSpawner> regSpawner("BenchSpawner",
                                                             {engine::Field("Count", &BenchSpawner::Count)});
const engine::ComponentRegistration<BenchChurn> regChurn("BenchChurn",
                                                         {engine::Field("PerFrame", &BenchChurn::PerFrame)});
const engine::ComponentRegistration<BenchSpriteSpawner> regSpriteSpawner(
    "BenchSpriteSpawner",
    {engine::Field("Count", &BenchSpriteSpawner::Count), engine::Field("PixelSize", &BenchSpriteSpawner::PixelSize),
     engine::Field("SpinEvery", &BenchSpriteSpawner::SpinEvery),
     engine::Field("Sprites", &BenchSpriteSpawner::Sprites)});
const engine::ComponentRegistration<BenchSwitchOff> regSwitchOff("BenchSwitchOff",
                                                                 {engine::Field("Objects", &BenchSwitchOff::Objects)});

}  // namespace
}  // namespace tapfarm
