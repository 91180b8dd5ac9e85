/*
 * Adds short-path asset loaders, a camera set-up and a ready-made animated prop to the tap
 * fixture. The helpers are static and the class keeps no state, so a test calls just those it
 * needs, in any order.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "support/tap_fixture.hpp"

namespace props_fixture {

class PropsTest : public testing_support::TapTest {
 protected:
  // Takes the name without its folder, while recorded lines carry the full path: Clip("honk")
  // shows up as "sound:audio/honk".
  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::LoadAsset("audio/" + name);
  }
  static std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
    return engine::Sprite::LoadAsset("sprites/" + path);
  }
  // A 1280x720 screen over a camera of size 5 at the origin.
  static void Screen() {
    // The screen size and the camera's pixel rectangle have to stay equal, or screen points would
    // no longer match what the camera covers.
    engine::Input::SetScreenSize(1280, 720);
    auto go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    go->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
  }
  // An object with a picture and the props' animator (states Empty, Jump, Shake, Swing ...).
  static std::shared_ptr<engine::GameObject> Prop(const std::string& name) {
    // The name becomes the prefix of recorded lines such as "Car:Jump". Controllers and behaviours
    // are left to the test, which should add them before running the first frame.
    auto o = engine::GameObject::Create(name);
    o->AddComponent<engine::SpriteRenderer>()->SetSprite(Picture("scenery/bush"));
    o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/prop"));
    return o;
  }
};

}  // namespace props_fixture
