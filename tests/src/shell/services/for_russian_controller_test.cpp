/*
 * Checks when the controller reveals its panel: on the first visit to a scene named "Menu" while
 * ShowForRussians is off. Each visit replaces the scene, so the memory of an earlier showing is
 * kept in static state, which ForgetShown clears around each test.
 */
#include "src/shell/services/for_russian_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "services_fixture.hpp"

namespace {

class ForRussianControllerTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ForRussianController::ForgetShown();
  }
  void TearDown() override {
    ForRussianController::ForgetShown();
    ServicesTest::TearDown();
  }
  // A fresh scene with an inactive "FRPanel" and the controller; true when the panel shows.
  bool Visit(const std::string& scene) {
    engine::SceneManager::CreateEmptyScene(scene);
    // Must exist before the controller's first frame; without it the controller logs a warning.
    engine::GameObject::Create("FRPanel")->SetActive(false);
    Make<ForRussianController>("ForRussian");
    RunFrames(1);
    return engine::GameObject::Find("FRPanel") != nullptr;
  }
  std::size_t Clicks() const {
    std::size_t n = 0;
    for (const auto& line : TraceOf("analytics"))
      if (line["action"] == "ForR_Clicked" && line["category"] == 1) ++n;
    return n;
  }
};

TEST_F(ForRussianControllerTest, ShowsOnTheFirstMenuVisitOnly) {
  EXPECT_TRUE(Visit("Menu"));
  // Nothing is clicked here: showing the panel is what writes the "ForR_Clicked" line.
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_FALSE(Visit("Menu"));
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(ForRussianControllerTest, StaysHiddenWhenSwitchedOnOrOutsideTheMenu) {
  // The switch works in reverse: turned on, it keeps the panel hidden.
  GlobalSettings::ShowForRussians = true;
  EXPECT_FALSE(Visit("Menu"));
  GlobalSettings::ShowForRussians = false;
  EXPECT_FALSE(Visit("SceneSelector"));
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_TRUE(Visit("Menu")) << "the hidden visits did not use up the one showing";
}

TEST_F(ForRussianControllerTest, AMenuWithoutThePanelIsAWarning) {
  engine::SceneManager::CreateEmptyScene("Menu");
  Make<ForRussianController>("ForRussian");
  RunFrames(1);
  EXPECT_TRUE(Logged("there is no FRPanel"));
}

}  // namespace
