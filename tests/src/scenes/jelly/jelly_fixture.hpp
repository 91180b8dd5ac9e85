/*
 * Builds the objects that the jelly and tree tests touch. MakeJelly and MakeTree put the parts
 * together, assign the sounds and then run one frame, so the controllers have started before a
 * test uses them. TargetOf and LeafsOf look up child objects by path, so they depend on the names
 * and nesting used here.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/softbody/soft_body.hpp"
#include "src/scenes/jelly/animal_in_tree_controller.hpp"
#include "src/scenes/jelly/jelly_stationary_object_controller.hpp"
#include "src/scenes/jelly/tree_jelly_controller.hpp"
#include "support/tap_fixture.hpp"

namespace jelly_fixture {

// A main camera; soft-body jellies held by their solver target, and a tree with its leaves and,
// when asked, an owl in its crown.
class JellyTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
  }

  std::shared_ptr<JellyStationaryObjectController> MakeJelly(engine::Vector3 at, bool withTarget = true) {
    auto o = engine::GameObject::Create("Jelly");
    o->transform()->SetPosition(at);
    // Without the soft body there is no solver target to find, which is how a test gets a jelly
    // that has nothing to move. TargetOf is meant only for jellies made with one.
    if (withTarget) o->AddComponent<engine::SoftBody>()->SetUseSolver(true);
    auto jelly = o->AddComponent<JellyStationaryObjectController>();
    jelly->SoundOnSwipe = engine::AudioClip::LoadAsset("audio/jelly");
    RunFrames(1);
    return jelly;
  }
  static std::shared_ptr<engine::Rigidbody2D> TargetOf(const std::shared_ptr<JellyStationaryObjectController>& j) {
    return j->transform()->Find("Solver/SolverTarget")->gameObject()->GetComponent<engine::Rigidbody2D>();
  }

  std::shared_ptr<TreeJellyController> MakeTree(bool withOwl) {
    auto o = engine::GameObject::Create("Tree");
    // The names and nesting matter: LeafsOf looks for "Leafs/Particle System" below the tree.
    auto leafs = engine::GameObject::Create("Leafs", o->transform());
    auto particles = engine::GameObject::Create("Particle System", leafs->transform());
    particles->AddComponent<engine::ParticleSystem>();
    // The owl is in place before the tree's controller is added and started, so the tree can find
    // it from its first frame.
    if (withOwl) {
      auto owl = engine::GameObject::Create("Owl", o->transform());
      owl->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/character"));
      owl->AddComponent<AnimalInTreeController>()->SoundOntouch = engine::AudioClip::LoadAsset("audio/owl");
    }
    auto tree = o->AddComponent<TreeJellyController>();
    tree->OnTouchSound = engine::AudioClip::LoadAsset("audio/bell");
    tree->FallingLeavesSound = engine::AudioClip::LoadAsset("audio/wind");
    RunFrames(1);
    // The leaves are stopped after the start frame, so that when a test later sees them playing, a
    // touch has started them.
    leafs->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()->Stop();
    return tree;
  }
  static std::shared_ptr<engine::ParticleSystem> LeafsOf(const std::shared_ptr<TreeJellyController>& tree) {
    return tree->transform()->Find("Leafs/Particle System")->gameObject()->GetComponent<engine::ParticleSystem>();
  }
};

}  // namespace jelly_fixture
