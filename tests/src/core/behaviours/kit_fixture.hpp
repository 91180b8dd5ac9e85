#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/settings/global_settings.hpp"
#include "support/tap_fixture.hpp"

namespace kit_fixture {

// Props with a picture and an animator for the tap behaviour kit, voice-over on.
class KitTest : public testing_support::TapTest {
 public:
  static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return engine::Sprite::LoadAsset("sprites/toys/" + name);
  }

 protected:
  void SetUp() override {
    TapTest::SetUp();
    GlobalSettings::VoiceoverOn = true;
  }
  void TearDown() override {
    GlobalSettings::ResetToDefaults();
    TapTest::TearDown();
  }

  // An object with the ball picture and the characters' animator; `bare` leaves both out.
  static std::shared_ptr<engine::GameObject> Prop(const std::string& name, bool bare = false) {
    auto o = engine::GameObject::Create(name);
    if (bare) return o;
    o->AddComponent<engine::SpriteRenderer>()->SetSprite(Picture("ball"));
    o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/character"));
    return o;
  }
};

}  // namespace kit_fixture
