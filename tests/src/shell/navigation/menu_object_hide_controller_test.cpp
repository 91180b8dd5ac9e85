/*
 * Checks that MenuObjectHideController hides its object until the run count has passed
 * ShowAfterRunCnt.
 */
#include "src/shell/navigation/menu_object_hide_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "src/core/settings/global_settings.hpp"
#include "support/engine_fixture.hpp"

namespace {

class MenuObjectHideControllerTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    GlobalSettings::ResetToDefaults();
    EngineTest::TearDown();
  }
};

TEST_F(MenuObjectHideControllerTest, ShowsFromTheRunAfterItsCount) {
  struct Case {
    std::int32_t runs;
    bool shown;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
    // Set before the frame in which the component acts. With a limit of 2, run 2 still hides and
    // run 3 is the first to show.
    GlobalSettings::RunCntValue = c.runs;
    auto object = engine::GameObject::Create("RateButton");
    object->AddComponent<MenuObjectHideController>()->ShowAfterRunCnt = 2;
    RunFrames(1);
    EXPECT_EQ(object->ActiveSelf(), c.shown) << "run " << c.runs;
  }
}

}  // namespace
