// Components of the benchmark scenes (assets/scenes/Bench*.json); they measure the engine,
// not the game.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"

namespace tapfarm {
namespace {

class BenchSpinner : public engine::Component {
 public:
  float DegreesPerSecond = 90.0f;
  void Update() override {
    transform()->Rotate({0, 0, DegreesPerSecond * engine::Time::DeltaTime()});
  }
};

// Fills the scene with `Count` spinning objects when it starts.
class BenchSpawner : public engine::Component {
 public:
  int Count = 2000;
  void Start() override {
    for (int i = 0; i < Count; ++i) {
      auto o = engine::GameObject::Create("Spinner " + std::to_string(i));
      o->transform()->SetPosition({static_cast<float>(i % 50) * 0.4f - 10.0f, static_cast<float>(i / 50) * 0.25f - 5.0f, 0});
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

const engine::ComponentRegistration<BenchSpinner> regSpinner("BenchSpinner", {engine::Field("DegreesPerSecond", &BenchSpinner::DegreesPerSecond)});
const engine::ComponentRegistration<BenchSpawner> regSpawner("BenchSpawner", {engine::Field("Count", &BenchSpawner::Count)});
const engine::ComponentRegistration<BenchChurn> regChurn("BenchChurn", {engine::Field("PerFrame", &BenchChurn::PerFrame)});

}  // namespace
}  // namespace tapfarm
