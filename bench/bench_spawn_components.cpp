// Components of the spawner benchmark scene (bench/assets/scenes/BenchSpawn.json).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"

namespace tapfarm {
namespace {

// Taps with `Fingers` fingers along a row of the screen, down one frame and up the next: the
// fastest a tap spawner can be asked.
class BenchTapper : public engine::Component {
 public:
  int Fingers = 5;
  engine::Vector2 From{200, 150};  // screen pixels of the first finger
  float Spacing = 100;             // pixels between fingers

  void Update() override {
    const auto kind = _down ? engine::InputEvent::Kind::FingerUp : engine::InputEvent::Kind::FingerDown;
    _down = !_down;
    for (int f = 0; f < Fingers; ++f)
      engine::Input::PushEvent({kind, f, {From.x + Spacing * static_cast<float>(f), From.y}});
  }

 private:
  bool _down = false;
};

// Makes `Count` copies of a template in a grid when it starts.
class BenchCopies : public engine::Component {
 public:
  std::shared_ptr<engine::GameObject> Template;
  int Count = 100;
  int Columns = 10;
  engine::Vector2 Spacing{1.5f, 0.9f};

  void Start() override {
    if (!Template) return;
    const auto origin = transform()->Position();
    for (int i = 0; i < Count; ++i) {
      const engine::Vector3 at{origin.x + Spacing.x * static_cast<float>(i % Columns),
                               origin.y + Spacing.y * static_cast<float>(i / Columns), 0};
      engine::Instantiate(Template, at, engine::Quaternion::Identity())->SetName("Copy " + std::to_string(i));
    }
  }
};

const engine::ComponentRegistration<BenchTapper> regTapper("BenchTapper",
                                                           {engine::Field("Fingers", &BenchTapper::Fingers),
                                                            engine::Field("From", &BenchTapper::From),
                                                            engine::Field("Spacing", &BenchTapper::Spacing)});
const engine::ComponentRegistration<BenchCopies> regCopies(
    "BenchCopies", {engine::Field("Template", &BenchCopies::Template), engine::Field("Count", &BenchCopies::Count),
                    engine::Field("Columns", &BenchCopies::Columns), engine::Field("Spacing", &BenchCopies::Spacing)});

}  // namespace
}  // namespace tapfarm
