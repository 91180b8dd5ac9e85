// Components of the physics and touch benchmark scenes (bench/assets/scenes/BenchPhysics.json,
// BenchTouch.json); they measure the engine and the touch dispatcher, not the game.
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tweens.hpp"

namespace tapfarm {
namespace {

// A walled box of tumbling bodies that keep touching, and objects that pulse for ever.
class BenchPhysics : public engine::Component {
 public:
  // Bodies go twenty to a row, so 200 of them make ten rows.
  int Bodies = 200;
  int Tweens = 100;

  void Start() override {
    // The inner faces stand at x = -11 and x = 11 and the floor's top at y = -5; nothing closes
    // the box above.
    Wall({0, -5.5f}, {24, 1});
    Wall({-11.5f, 0}, {1, 12});
    Wall({11.5f, 0}, {1, 12});
    for (int i = 0; i < Bodies; ++i) {
      auto o = engine::GameObject::Create("Body " + std::to_string(i));
      // Body 45 is column 5 of row 2 and starts at x = -4.5, y = -1.2. The steps of 1 and 0.9 keep
      // the 0.8 boxes apart at the start.
      o->transform()->SetPosition({static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20) * 0.9f - 3.0f, 0});
      o->AddComponent<engine::Rigidbody2D>();
      if (i % 2)
        o->AddComponent<engine::CircleCollider2D>();
      else
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    }
    for (int i = 0; i < Tweens; ++i) {
      auto o = engine::GameObject::Create("Pulse " + std::to_string(i));
      // The third argument grows by 0.01 per object, from 0.5 to 1.49 for a hundred, so the pulses
      // drift out of step instead of turning round together.
      engine::Tweens::Scale(o->transform(), 1.5f, 0.5f + 0.01f * static_cast<float>(i))
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }

 private:
  static void Wall(engine::Vector2 at, engine::Vector2 size) {
    auto o = engine::GameObject::Create("Wall");
    o->transform()->SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  }
};

// Ten fingers moving in circles over a field of colliders, through the same input path as a
// child's fingers.
class BenchTouch : public engine::Component {
 public:
  int Colliders = 200;
  int Fingers = engine::Input::kMaxTouches;

  void Start() override {
    for (int i = 0; i < Colliders; ++i) {
      auto o = engine::GameObject::Create("Target " + std::to_string(i));
      // Targets of 1.2 on a grid of 1 overlap their neighbours by 0.2, so one finger can be over
      // as many as four.
      o->transform()->SetPosition({static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20) - 4.5f, 0});
      o->AddComponent<engine::BoxCollider2D>()->SetSize({1.2f, 1.2f});
    }
  }

  void Update() override {
    // The first frame presses and each later one moves; no FingerUp is pushed, so the fingers stay
    // held for the whole run.
    const auto kind = _down ? engine::InputEvent::Kind::FingerMove : engine::InputEvent::Kind::FingerDown;
    _down = true;
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    for (int f = 0; f < Fingers; ++f) {
      // Three radians a second make a full circle in about 2.1 seconds; each finger runs one
      // radian ahead of the one before.
      const float angle = t * 3.0f + static_cast<float>(f);
      // Centres are 110 apart and the circles 80 across, so the paths do not cross: finger 2
      // circles about (320, 360).
      const engine::Vector2 at{100.0f + 110.0f * static_cast<float>(f) + 40.0f * std::cos(angle),
                               360.0f + 40.0f * std::sin(angle)};
      engine::Input::PushEvent({kind, f, at});
    }
  }

 private:
  bool _down = false;
};

const engine::ComponentRegistration<BenchPhysics> regPhysics("BenchPhysics",
                                                             {engine::Field("Bodies", &BenchPhysics::Bodies),
                                                              engine::Field("Tweens", &BenchPhysics::Tweens)});
const engine::ComponentRegistration<BenchTouch> regTouch("BenchTouch",
                                                         {engine::Field("Colliders", &BenchTouch::Colliders),
                                                          engine::Field("Fingers", &BenchTouch::Fingers)});

}  // namespace
}  // namespace tapfarm
