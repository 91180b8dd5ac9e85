/*
 * Sets up the shared world for tests of what follows a popped balloon. SetUp makes the blast, the
 * vehicle dispatcher and an empty parent, and MakeEngine hands them to a new pop engine with the
 * caller's rows. A test then calls Burst and reads the outcome through BlastParticles and Shown.
 * Templates go through the scene builder as JSON, so their fields are filled in as they would be
 * from a scene file.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "balloons_fixture.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/particles/particle_system_renderer.hpp"
#include "src/scenes/balloons/balloon_pop_engine.hpp"
#include "src/scenes/balloons/particle_blast_controller.hpp"
#include "src/scenes/balloons/vehicle_dispatcher_bp.hpp"

namespace balloons_fixture {

// The reactions of the balloon-pop scene: an engine with its blast, its vehicle dispatcher and
// a parent for shown characters; bursts are published as a balloon publishes them.
class ReactionsTest : public BalloonsTest {
 protected:
  void SetUp() override {
    BalloonsTest::SetUp();
    auto blast = engine::GameObject::Create("Blast");
    blast->AddComponent<engine::ParticleSystem>();
    blast->AddComponent<engine::ParticleSystemRenderer>();
    blastController = blast->AddComponent<ParticleBlastController>();
    // Stopped from the outset, so that particles seen playing later were started by a burst.
    blast->GetComponent<engine::ParticleSystem>()->Stop();
    dispatcher = engine::GameObject::Create("Vehicles")->AddComponent<VehicleDispatcherBP>();
    shownParent = engine::GameObject::Create("Shown");
  }

  // A template, as a file would give it.
  static std::shared_ptr<engine::GameObject> Template(const nlohmann::json& object) {
    // The reader takes a list of objects; with one in the list, front() is that object.
    return engine::SceneBuilder::ReadJson({{"objects", {object}}}, "test.json").front();
  }
  static std::shared_ptr<engine::GameObject> Character(const std::string& name, const std::string& sound) {
    return Template({{"name", name},
                     {"components",
                      {{{"type", "SpriteRenderer"}, {"Sprite", "sprites/animals/" + name}, {"SortingOrder", 3}},
                       {{"type", "EntityBaseP5"}, {"MainSound", sound}}}}});
  }
  // Gravity is zero so that the vehicle does not fall while a test watches it.
  static std::shared_ptr<engine::GameObject> Vehicle(const std::string& name) {
    return Template({{"name", name},
                     {"components",
                      {{{"type", "Rigidbody2D"}, {"GravityScale", 0}},
                       {{"type", "VehicleController"}, {"BeepSound", "audio/honk"}, {"Speed", 100}},
                       {{"type", "VehicleBPPartialController"}}}}});
  }

  static ObjectBp Row(TypeOfActionEnum type, const std::string& imageName, const std::string& talks = "") {
    ObjectBp row;
    row.TypeOfAction = type;
    row.ImageName = imageName;
    row.Talks.AudioFileName = talks;
    return row;
  }

  // The engine with its rows, started.
  std::shared_ptr<BalloonPopEngine> MakeEngine(std::vector<ObjectBp> rows, bool letters = false) {
    auto o = engine::GameObject::Create("Engine");
    // The resolver is added to the same object before the engine, and under the same flag that
    // enables the letters, so the two settings cannot disagree.
    if (letters) GiveAlphabets(*o->AddComponent<LettersResolver>());
    auto popEngine = o->AddComponent<BalloonPopEngine>();
    popEngine->Objects = std::move(rows);
    popEngine->LetterConfig.Enable = letters;
    popEngine->ParticleBlast = blastController;
    popEngine->VehicleDispatcher = dispatcher;
    popEngine->ParentForShowObjectInPosition = shownParent->transform();
    // The fields above must be set before this frame, because the component starts in it.
    RunFrames(1);
    return popEngine;
  }

  static void Burst(const std::string& imageName, engine::Vector3 at = {}) {
    // The event goes through the shared aggregator, so a listener can be tested without a pop
    // engine being made.
    Events::EventAggregator::Instance().PublishEvent(BalloonPopped(imageName, at));
  }

  std::shared_ptr<engine::ParticleSystem> BlastParticles() const {
    return blastController->GetComponent<engine::ParticleSystem>();
  }
  // The characters shown so far that still exist, oldest first.
  std::vector<std::shared_ptr<engine::GameObject>> Shown() const {
    std::vector<std::shared_ptr<engine::GameObject>> out;
    for (int i = 0; i < shownParent->transform()->ChildCount(); ++i) {
      auto child = shownParent->transform()->GetChild(i)->gameObject();
      // A destroyed character can still be among the parent's children, so it is filtered out
      // here.
      if (!child->IsDestroyed()) out.push_back(child);
    }
    return out;
  }

  std::shared_ptr<ParticleBlastController> blastController;
  std::shared_ptr<VehicleDispatcherBP> dispatcher;
  std::shared_ptr<engine::GameObject> shownParent;
};

}  // namespace balloons_fixture
