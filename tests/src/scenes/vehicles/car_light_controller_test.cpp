// Headlights: a tap switches them, with the same click on and off.
#include "src/scenes/vehicles/car_light_controller.hpp"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "vehicles_fixture.hpp"

namespace vehicles_test {
namespace {

using CarLightControllerTest = VehiclesTest;

TEST_F(CarLightControllerTest, StartAsSetAndEveryTapSwitchesWithTheSameClick) {
  for (const bool lightsOn : {false, true}) {
    auto light = Build({{"name", "Headlight"},
                        {"components",
                         {{{"type", "SpriteRenderer"}},
                          {{"type", "CarLightController"}, {"LightsOn", lightsOn}, {"TurnOnSound", "audio/click"}}}}});
    auto renderer = light->GetComponent<engine::SpriteRenderer>();
    auto controller = light->GetComponent<CarLightController>();
    EXPECT_EQ(renderer->Enabled(), lightsOn);
    // The previous round's clicks are still recorded, and the counts below start from zero for
    // each light.
    lines.clear();
    for (int tap = 1; tap <= 3; ++tap) {
      Tap({Id(light)});
      // Odd taps reverse the starting state and even taps restore it: a light that starts on goes
      // off, on, off.
      const bool on = lightsOn != (tap % 2 == 1);
      EXPECT_EQ(controller->LightsOn, on);
      EXPECT_EQ(renderer->Enabled(), on);
      EXPECT_EQ(Count("sound:audio/click"), tap);
    }
    Touch({Id(light)}, {Id(light)}, engine::TouchPhase::Ended, true);
    EXPECT_EQ(Count("sound:audio/click"), 3) << "a swipe switches nothing";
    engine::Destroy(light);
    // Gives the destroyed light a frame to go before the next one with the same name is built.
    RunFrames(1);
  }
}

}  // namespace
}  // namespace vehicles_test
