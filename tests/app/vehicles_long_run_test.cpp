// The road left running for half an hour, in the game's own process: every vehicle stays on its
// wheels, and the tractor on its hill, whether a child taps it or not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "support/engine_fixture.hpp"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr float kMostTilt = 35;  // degrees; the roads and the hill are flat, so this is rearing up

float Tilt(const engine::GameObject& o) {
  const float z = std::fmod(o.transform()->EulerAngles().z + 540.0f, 360.0f) - 180.0f;
  return std::abs(z);
}

class VehiclesLongRunTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Display::SetSize(1280, 720);
    engine::Input::SetScreenSize(1280, 720);
  }
  void TearDown() override {
    engine::Display::SetSize(engine::DisplayOptions{}.width, engine::DisplayOptions{}.height);
    EngineTest::TearDown();
  }

  void Tap(const std::string& path) {
    const auto o = engine::GameObject::Find(path);
    ASSERT_NE(o, nullptr) << path;
    const auto at = engine::Camera::Main()->WorldToScreenPoint(o->transform()->Position());
    engine::Input::PushEvent({engine::InputEvent::Kind::FingerDown, 5, {at.x, at.y}});
    RunFrames(1);
    engine::Input::PushEvent({engine::InputEvent::Kind::FingerUp, 5, {at.x, at.y}});
    RunFrames(1);
  }

  void ExpectUprightAndTheTractorOnScreen(int minute) {
    // Every body on motorised wheels that is in the scene now.
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      if (o.ActiveInHierarchy() && o.GetComponent<engine::WheelJoint2D>()) {
        EXPECT_LT(Tilt(o), kMostTilt) << o.Path() << " at minute " << minute;
      }
    });
    // The bus drives out and back by itself now and then; the tractor keeps to its hill.
    const auto tractor = engine::GameObject::Find("Tractor");
    ASSERT_NE(tractor, nullptr);
    const auto at = engine::Camera::Main()->WorldToViewportPoint(tractor->transform()->Position());
    EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1)
        << "the tractor at viewport (" << at.x << ", " << at.y << ") at minute " << minute;
  }
};

// Left alone, the tractor drives to the end of its hill and stands there; tapped, it stops,
// drives on and stands again. Either way for half an hour, or ten minutes of taps.
TEST_F(VehiclesLongRunTest, LeftAloneOrTappedEveryVehicleStaysOnItsWheels) {
  struct Run {
    const char* name;
    bool tapped;  // the tractor and its passenger, each minute
    int minutes;
  };
  for (const Run run : {Run{"untouched", false, 30}, Run{"tapped", true, 10}}) {
    SCOPED_TRACE(run.name);
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneVehicles"));
    RunFrames(2);
    for (int minute = 1; minute <= run.minutes; ++minute) {
      int framesLeft = kFramesPerMinute;
      if (run.tapped) {
        Tap("Tractor");
        for (const std::string passenger : {"Tractor/Cat", "Tractor/Dog", "Tractor/Rabbit"})
          if (const auto o = engine::GameObject::Find(passenger); o && o->ActiveInHierarchy()) Tap(passenger);
        framesLeft -= 4;
      }
      RunFrames(framesLeft);
      if (minute % 5 == 0) ExpectUprightAndTheTractorOnScreen(minute);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
