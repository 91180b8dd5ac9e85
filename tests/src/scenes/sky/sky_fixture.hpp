/*
 * Sets up a main camera for every sky test and, on request, a sun and a moon with the parts the
 * tests use. SetUp makes only the camera: sun and moon stay null until MakeSky is called. Gestures
 * are raised straight on TouchInspector, so every listening body receives them, and the start hits
 * say which one was touched.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/sky/moon_controller.hpp"
#include "src/scenes/sky/sun_controller.hpp"
#include "support/tap_fixture.hpp"

namespace sky_fixture {

// A sun and a moon as the sky scene has them, a main camera, and gestures made up for them.
class SkyTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto camera = engine::GameObject::Create("Main Camera");
    // Tests convert screen points through Camera::Main(), which needs a camera marked as the main
    // one.
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
  }

  template <class Body>
  std::shared_ptr<Body> MakeBody(const std::string& name, const std::string& controller, const std::string& clip) {
    // The animator goes on before the body, so it is already there when the body is added. The
    // object's name becomes the prefix of recorded lines such as "sun:Down".
    auto o = engine::GameObject::Create(name);
    o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset(controller));
    auto body = o->template AddComponent<Body>();
    body->OnClickSound = engine::AudioClip::LoadAsset(clip);
    return body;
  }
  // A second call overwrites both pointers but leaves the earlier bodies in the scene, still
  // listening. A test that repeats it must destroy them first.
  void MakeSky() {
    sun = MakeBody<SunController>("sun", "anim/sun", "audio/sparkle");
    // The children are in place before the frame below, the bodies' first. The halo is later
    // looked up by this name.
    engine::GameObject::Create("sunBackground", sun->transform());
    engine::GameObject::Create("NightSky", sun->transform())->AddComponent<engine::SpriteRenderer>();
    moon = MakeBody<MoonController>("moon", "anim/moon", "audio/owl");
    RunFrames(1);
  }

  // A finished swipe from `from` to `to` (screen pixels) that began over `startHits`.
  static void Swipe(std::vector<std::int32_t> startHits, engine::Vector3 from, engine::Vector3 to) {
    TouchInfo info(0);
    info.IsSwipe = true;
    info.Phase = engine::TouchPhase::Ended;
    info.StartPosition = from;
    info.EndPosition = to;
    // Screen y grows upwards, so 600 to 500 is Down. Equal heights count as Up, and sideways
    // swipes can't be made here.
    info.Direction = to.y < from.y ? DirectionEnum::Down : DirectionEnum::Up;
    info.StartInstancesIds = std::move(startHits);
    TouchInspector::OnSwipe.Invoke(info);
  }
  static float ScreenW() { return static_cast<float>(engine::Display::Width()); }
  static float ScreenH() { return static_cast<float>(engine::Display::Height()); }

  std::shared_ptr<SunController> sun;
  std::shared_ptr<MoonController> moon;
};

}  // namespace sky_fixture
