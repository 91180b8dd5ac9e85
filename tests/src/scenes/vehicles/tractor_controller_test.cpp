// The tractor's passenger: drawn from its candidates when the tractor starts, performing when a
// touch that began on it ends, and guarded against a second performance.
#include "src/scenes/vehicles/tractor_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "vehicles_fixture.hpp"

namespace vehicles_test {
namespace {

// Supplies a main camera and a tractor whose passengers are listed by the test, and sends touches
// that begin on the chosen passenger.
class TractorControllerTest : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    // This sound is static and outlives a test, so it is cleared to keep one test from affecting
    // the next.
    ActiveGameObjectController::AnimalNameSound.reset();
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Set back from the plane of the toys at z = 0, so that the passenger's position can be turned
    // into a screen point.
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
  }
  // Each name becomes a child with a trigger box and a cow sound, and its path becomes a
  // candidate: "Cow" is listed as "Tractor/Cow". An empty list leaves the tractor without a
  // passenger.
  std::shared_ptr<engine::GameObject> MakeTractor(const std::vector<std::string>& animals) {
    auto json = CarJson("Tractor", {{{"type", "TractorController"},
                                     {"WheelMotor", "Tractor"},
                                     {"MainSound", "audio/tractor"},
                                     {"Talks", {{"AudioFileName", "tractor"}}}}});
    nlohmann::json candidates = nlohmann::json::array();
    for (const auto& animal : animals) {
      json["children"].push_back({{"name", animal},
                                  {"position", {0, 1.2, 0}},
                                  {"components",
                                   {{{"type", "BoxCollider2D"}, {"Size", {1, 1}}, {"IsTrigger", true}},
                                    {{"type", "EntityBaseP5"}, {"MainSound", "audio/cow"}}}}});
      candidates.push_back("Tractor/" + animal);
    }
    // Relies on the TractorController being the last component in the JSON.
    json["components"].back()["MainAnimals"] = candidates;
    auto tractor = Build(json);
    controller = tractor->GetComponent<TractorController>();
    return tractor;
  }
  // A touch that began over the passenger's middle.
  void TouchPassenger(engine::TouchPhase phase, bool swipe) {
    const auto passenger = controller->Passenger().Lock();
    TouchInfo info(0);
    info.Phase = phase;
    info.IsSwipe = swipe;
    info.StartPosition = camera->WorldToScreenPoint(passenger->transform()->Position());
    // The touch begins on both, as the passenger sits on the tractor; the passenger has to win.
    info.StartInstancesIds = {Id(passenger->gameObject()), Id(controller->gameObject())};
    TouchInspector::OnTouch.Invoke(info);
  }
  // -360 means driving and 0 means stopped.
  float Motor() const { return controller->WheelMotor.Lock()->Motor().MotorSpeed; }

  std::shared_ptr<engine::Camera> camera;
  std::shared_ptr<TractorController> controller;
};

TEST_F(TractorControllerTest, CarriesOneOfItsCandidatesAndHidesTheOthers) {
  // Fixed seeds make each draw repeatable, and using several gives different candidates a chance
  // to be drawn.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    auto tractor = MakeTractor({"Cow", "Pig", "Sheep"});
    const auto passenger = controller->Passenger().Lock();
    ASSERT_TRUE(passenger);
    int active = 0;
    // Wheels and other parts carry no EntityBaseP5 and are passed over, so the count covers
    // candidates alone.
    for (const auto& child : tractor->transform()->Children())
      if (child->GetComponent<EntityBaseP5>() && child->ActiveSelf()) {
        ++active;
        EXPECT_EQ(child, passenger->gameObject());
      }
    EXPECT_EQ(active, 1);
    engine::Destroy(tractor);
    RunFrames(1);
  }
}

TEST_F(TractorControllerTest, ATouchBegunOnThePassengerMakesItPerformAndTheTractorDrivesOn) {
  MakeTractor({"Cow"});
  TouchPassenger(engine::TouchPhase::Began, false);
  EXPECT_EQ(Count("sound:audio/cow"), 0) << "the finger coming down does nothing";
  TouchPassenger(engine::TouchPhase::Ended, true);
  RunMs(50);
  EXPECT_EQ(Count("sound:audio/cow"), 1) << "a swipe begun on the passenger counts";
  EXPECT_FLOAT_EQ(Motor(), -360);
  // Comes while the cow still sounds, so it must be dropped and not kept for later.
  TouchPassenger(engine::TouchPhase::Ended, false);
  // Outlasts the running performance, which lifts the guard before the next touch.
  RunMs(LengthMs("audio/cow") + 200);
  EXPECT_EQ(Count("sound:audio/cow"), 1) << "no second performance while one runs";
  // The passenger took the touch, so the tractor neither plays its own sound nor stops.
  EXPECT_EQ(Count("sound:audio/tractor"), 0);
  EXPECT_FLOAT_EQ(Motor(), -360) << "the tractor did not stop";
  TouchPassenger(engine::TouchPhase::Ended, false);
  RunMs(50);
  EXPECT_EQ(Count("sound:audio/cow"), 2);
}

TEST_F(TractorControllerTest, WithoutCandidatesEveryTapIsTheTractors) {
  auto tractor = MakeTractor({});
  EXPECT_FALSE(controller->Passenger().Lock());
  Tap({Id(tractor)});
  // With nobody aboard, the tap reaches the tractor itself and stops it.
  EXPECT_FLOAT_EQ(Motor(), 0);
  // Waits out the tractor's talk clip, by which time its main sound must have been played once.
  RunMs(LengthMs("Talks/tractor_english") + 100);
  EXPECT_EQ(Count("sound:audio/tractor"), 1);
}

}  // namespace
}  // namespace vehicles_test
