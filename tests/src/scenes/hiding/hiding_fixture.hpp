/*
 * Sets up the world the hiding place tests run in and builds places with animals that record what
 * they are asked to do. SetUp makes the camera with its zoom, the world object and the hidden
 * photo frame; MakePlace then creates a place and fills in its fields. It runs no frame itself, so
 * a test can finish the wiring first and must then run one to start the place. The animals write
 * to the fixture's runs list, while states and sounds go to the lines of the base fixture.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/scenes/hiding/hiding_place.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"
#include "support/tap_fixture.hpp"

namespace hiding_test {

// An animal that writes its tap sequences to the shared list instead of acting them.
class Animal : public EntityBaseP5 {
 public:
  // Like the two below, it ends without waiting, so time measured in a test belongs to the hiding
  // place alone.
  engine::Task<> RunAnimation(bool, bool playMainSound) override {
    Log("RunAnimation", playMainSound);
    co_return;
  }
  engine::Task<> RunAnimationSoundFirst(bool, bool playMainSound) override {
    Log("SoundFirst", playMainSound);
    co_return;
  }
  engine::Task<> RunAnimationTalkFirst(bool, bool playMainSound) override {
    Log("TalkFirst", playMainSound);
    co_return;
  }
  // Points at the fixture's list, which must outlive the animal; with null nothing is recorded.
  std::vector<std::string>* runs = nullptr;

 private:
  void Log(const std::string& what, bool playMainSound) {
    // Gives "Pig:SoundFirst", or "Pig:SoundFirst+sound" when the main sound was asked for.
    if (runs) runs->push_back(gameObject()->Name() + ":" + what + (playMainSound ? "+sound" : ""));
  }
};

// A camera, the zoom and the world singletons, the scene's photo frame, and hiding places
// made to order with their animals as children.
class HidingTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
    zoom = cam->AddComponent<GlobalZoom>();
    engine::GameObject::Create("World")->AddComponent<GlobalMovementAndZoom>();
    auto factory = engine::GameObject::Create("PhotoFrameFactory");
    auto frameObject = engine::GameObject::Create("PhotoFrame", factory->transform());
    frameObject->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(
        std::make_shared<const engine::Image>(engine::Image::Filled(40, 30, engine::Color::White())), {0, 0, 40, 30}));
    // The child named "photo" exists before the controller is added, so it is there when the
    // controller starts.
    engine::GameObject::Create("photo", frameObject->transform())->AddComponent<engine::SpriteRenderer>();
    frame = frameObject->AddComponent<PhotoFrameController>();
    // The photo names are the animals' names in lower case: "Pig" is expected to show "pig". A
    // test that checks another animal's photo needs its sprite added here.
    for (const char* p : {"sprites/photos/pig", "sprites/photos/hen", "sprites/photos/dog", "sprites/photos/cat"})
      frame->Photos.push_back(engine::Sprite::LoadAsset(p));
    // The frame object is still active here, so its components can start before it is hidden.
    RunFrames(1);
    frameObject->SetActive(false);  // as the scene's photo frame factory leaves it
  }

  struct AnimalSpec {
    std::string name;
    bool inWindow = false;
    // With this value the farm house is expected to run SoundFirst alone; "Standard" gives two
    // sequences.
    std::string mainAnimType = "SoundFrist";
  };

  // The place on an object of its own at `at`, its animals below it (or below `under`).
  template <class Place>
  std::shared_ptr<Place> MakePlace(const std::string& name, const std::vector<AnimalSpec>& animals,
                                   const std::string& controller, engine::Vector3 at = {}) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    // The Animator and the Zoomable go on before the place, so both are present once it is added.
    go->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset(controller));
    go->AddComponent<Zoomable>();
    auto place = go->AddComponent<Place>();
    for (const auto& spec : animals) place->Animals.push_back(MakeAnimalEntry(spec, go));
    // The notes get a parent of their own because the farm house places that parent, not the
    // particle system.
    auto notesParent = engine::GameObject::Create("NotesParent", go->transform());
    place->Notes =
        engine::GameObject::Create("Notes", notesParent->transform())->AddComponent<engine::ParticleSystem>();
    place->QuestionMark = engine::GameObject::Create("QuestionMark", go->transform());
    place->QuestionMark.Lock()->SetActive(false);
    return place;
  }

  // Every animal gets the same main sound, whatever its name, which is why tests with a hen or a
  // dog also count "sound:audio/pig".
  AnimalInFarmHouse MakeAnimalEntry(const AnimalSpec& spec, const std::shared_ptr<engine::GameObject>& parent) {
    auto animalObject = engine::GameObject::Create(spec.name, parent->transform());
    auto animal = animalObject->AddComponent<Animal>();
    animal->runs = &runs;
    animal->MainSound = engine::AudioClip::LoadAsset("audio/pig");
    AnimalInFarmHouse entry;
    entry.Object = std::static_pointer_cast<EntityBaseP5>(animal);
    entry.InWindow = spec.inWindow;
    entry.MainAnimType = spec.mainAnimType;
    return entry;
  }

  // The reference is used without a null check, so the object must still exist.
  static bool Active(const engine::Ref<engine::GameObject>& o) { return o.Lock()->ActiveSelf(); }
  // Needs a place that has a current animal; a house built with an empty list cannot be asked.
  static std::string AnimalName(const HidingPlace& place) {
    return place.CurrentAnimal()->Object.Lock()->gameObject()->Name();
  }
  bool FrameShown() const { return frame->gameObject()->ActiveSelf(); }

  std::shared_ptr<GlobalZoom> zoom;
  std::shared_ptr<PhotoFrameController> frame;
  // Shared by all animals of a test, in the order their sequences were called.
  std::vector<std::string> runs;
};

}  // namespace hiding_test
