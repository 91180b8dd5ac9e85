/*
 * Builds balloons for the tests and records what happens to them. Setting up a test clears the
 * state balloons share, installs a trace sink, creates the main camera and subscribes a recorder
 * for burst balloons; tearing down undoes the subscription and clears the shared state again.
 * BuildBalloon assembles an object and its controller without running a frame, while MakeBalloon
 * also runs the one frame in which the balloon starts. Changes that must be in place at the start
 * therefore go through the `configure` callback.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/scenes/balloons/balloon_popped.hpp"
#include "src/scenes/balloons/baloon_pop_controller.hpp"
#include "src/scenes/balloons/letters_resolver.hpp"
#include "support/tap_fixture.hpp"

namespace balloons_fixture {

// Picture balloons built from the parts their template carries, a main camera, and every
// BalloonPopped published kept in `popped`; the clips played kept as timed "sound:clip" lines.
// Keeps the picture names of the bursts it hears of.
class PopRecorder : public Events::ISubscriber<BalloonPopped> {
 public:
  // Names are kept in order of arrival, so the last one belongs to the latest burst.
  void OnEventHandler(const BalloonPopped& e) override { names.push_back(e.ImageName); }
  std::vector<std::string> names;
};

class BalloonsTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    // The reserved pictures and the sorting counter are static and outlive a test. They are
    // cleared here and again in TearDown, so that no test depends on which ran before it.
    BaloonPopController::ResetSharedState();
    GlobalSettings::CurrentLanguage.reset();
    // The sink holds a plain `this`, so it can be used only as long as the test object lives.
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      trace.push_back(line);
      if (line["kind"] == "sound_played") lines.push_back({"sound:" + line["clip"].get<std::string>(), NowMs()});
    });
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    // A size of 5 makes the view 10 units high, from y = -5 to y = 5.
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    Events::EventAggregator::Instance().SubscribeEvent(_popped);
  }
  void TearDown() override {
    // The aggregator is a single shared instance, so a recorder left subscribed would go on
    // hearing the bursts of later tests.
    Events::EventAggregator::Instance().UnsubscribeEvent(_popped);
    BaloonPopController::ResetSharedState();
    GlobalSettings::CurrentLanguage.reset();
    TapTest::TearDown();
  }
  // Refers to the live list: take its size before an action to count what the action added.
  const std::vector<std::string>& Popped() const { return _popped->names; }

  static std::vector<std::shared_ptr<engine::Sprite>> Pictures(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (const auto& p : paths) out.push_back(engine::Sprite::LoadAsset(p));
    return out;
  }
  // Letters are numbered from 1, not 0, so the first path ends in "let01" and the last in the
  // number given by `count`.
  static std::vector<std::shared_ptr<engine::Sprite>> Letters(const std::string& alphabet, int count) {
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) paths.push_back("sprites/letters/" + alphabet + "/" + LettersResolver::KeyOf(i));
    return Pictures(paths);
  }
  // Tests rely on these sizes and on the folder names to tell which alphabet was chosen.
  static void GiveAlphabets(LettersResolver& resolver) {
    resolver.Normal = Letters("latin", 26);
    resolver.Russian = Letters("russian", 33);
    resolver.Hindi = Letters("hindi", 44);
    resolver.Arabic = Letters("arabic", 28);
  }

  // The balloon's object with its parts, not started yet; `configure` sets the balloon.
  template <class Configure>
  static std::shared_ptr<BaloonPopController> BuildBalloon(std::vector<std::string> pictures, Configure configure) {
    auto o = engine::GameObject::Create("Balloon");
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<engine::Animator>();
    // Without gravity the velocity stays zero until the balloon sets one, which is how tests see
    // when it floats off.
    o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    o->AddComponent<engine::BoxCollider2D>();
    // The balloon's parts are found by the names of its children, so "outline", "image" and
    // "FX_ConfettiParticle/Confetti" have to stay as they are.
    engine::GameObject::Create("outline", o->transform())->AddComponent<engine::SpriteRenderer>();
    auto image = engine::GameObject::Create("image", o->transform())->AddComponent<engine::SpriteRenderer>();
    // Still being shown means that the balloon has not taken a picture from its list.
    image->SetSprite(engine::Sprite::LoadAsset("sprites/toys/gift"));  // the template's own picture
    auto fx = engine::GameObject::Create("FX_ConfettiParticle", o->transform());
    engine::GameObject::Create("Confetti", fx->transform())->AddComponent<engine::ParticleSystem>();
    auto balloon = o->AddComponent<BaloonPopController>();
    balloon->PopSound = engine::AudioClip::LoadAsset("audio/pop");
    balloon->OnShowSound = engine::AudioClip::LoadAsset("audio/appear");
    balloon->Sprites = Pictures(pictures);
    balloon->BaloonSprites = Pictures({"sprites/balloons/balloon1", "sprites/balloons/balloon2",
                                       "sprites/balloons/balloon3", "sprites/balloons/balloon4"});
    // Runs after all defaults are set, so it can replace or strip any of them, and before the
    // first frame, so the balloon starts with the result.
    configure(*balloon);
    return balloon;
  }
  template <class Configure>
  std::shared_ptr<BaloonPopController> MakeBalloon(std::vector<std::string> pictures, Configure configure) {
    auto balloon = BuildBalloon(std::move(pictures), configure);
    RunFrames(1);
    return balloon;
  }
  std::shared_ptr<BaloonPopController> MakeBalloon(std::vector<std::string> pictures = {"sprites/animals/cow"}) {
    return MakeBalloon(std::move(pictures), [](BaloonPopController&) {});
  }

  // An empty child name means the balloon's own body. Any other has to be an existing path below
  // the balloon, since the object found is used without a check.
  static std::shared_ptr<engine::SpriteRenderer> Renderer(const std::shared_ptr<BaloonPopController>& b,
                                                          const std::string& child = "") {
    if (child.empty()) return b->GetComponent<engine::SpriteRenderer>();
    return b->transform()->Find(child)->gameObject()->GetComponent<engine::SpriteRenderer>();
  }
  // Gives an empty string when no sprite is set, so a missing picture fails a comparison instead
  // of crashing the test.
  static std::string PictureOf(const std::shared_ptr<BaloonPopController>& b) {
    const auto& sprite = Renderer(b, "image")->GetSprite();
    return sprite ? sprite->ObjectName() : "";
  }
  // A finger moving over the balloon, as the touch dispatcher reports it.
  static void SwipeOver(const std::vector<std::int32_t>& hits) {
    // The swipe event is raised directly, without any finger input. `hits` holds the instance ids
    // under the finger, and each call stands for one report, so calling twice imitates a swipe
    // that lingers.
    TouchInfo info(0);
    info.Phase = engine::TouchPhase::Moved;
    info.IsSwipe = true;
    info.EndInstancesIds = hits;
    TouchInspector::OnSwipeMoving.Invoke(info);
  }

 private:
  // GoogleTest creates a new fixture object for each test, so the list of names starts empty.
  std::shared_ptr<PopRecorder> _popped = std::make_shared<PopRecorder>();
};

}  // namespace balloons_fixture
