/*
 * Checks that a NavigationButton turns a click into the GameManager operation it names, with its
 * argument where the operation takes one. Each test opens the menu, adds a button that survives
 * scene changes, clicks it and reads the scene, panels or trace. Because the button can outlive a
 * manager, it has to find the current one at the click.
 */
#include "src/shell/navigation/navigation_button.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "navigation_fixture.hpp"
#include "src/shell/gate/calculator_manager.hpp"

namespace {

class NavigationButtonTest : public navigation_test::NavigationTest {
 protected:
  // A button on an object kept across scene loads, as a persistent bar of buttons would be.
  std::shared_ptr<engine::ui::Button> KeptButton(const std::string& operation, const std::string& argument = "") {
    auto object = engine::GameObject::Create("KeptButton");
    auto button = object->AddComponent<engine::ui::Button>();
    auto binding = object->AddComponent<NavigationButton>();
    // Set before the frame below, in which the component reads them and warns of an unknown name.
    binding->Operation = operation;
    binding->Argument = argument;
    engine::DontDestroyOnLoad(object);
    RunFrames(1);
    return button;
  }
};

TEST_F(NavigationButtonTest, AClickAfterASceneChangeActsThroughTheNewScenesGameManager) {
  Open("Menu");
  auto button = KeptButton("OpenQuitPanel");
  const auto firstMenu = Manager();
  firstMenu->LoadScene("SceneSelector");
  RunFrames(3);
  Manager()->OpenMenu();
  RunFrames(3);
  ASSERT_EQ(ActiveScene(), "Menu");
  ASSERT_TRUE(firstMenu->IsDestroyed());

  button->OnClick();
  EXPECT_TRUE(IsActive("Canvas/Quit"));
  // The message is evaluated only if the check fails, so front() isn't called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(NavigationButtonTest, LoadSceneTakesItsArgument) {
  Open("Menu");
  auto button = KeptButton("LoadScene", "GameSceneFarm");
  button->OnClick();
  RunFrames(3);
  EXPECT_EQ(ActiveScene(), "GameSceneFarm");
}

TEST_F(NavigationButtonTest, AnUnknownOperationIsNamedInAWarningAndTheButtonDoesNothing) {
  Open("Menu");
  auto button = KeptButton("OpenTheBarnDoor");
  EXPECT_TRUE(Logged("no GameManager operation named 'OpenTheBarnDoor'"));
  button->OnClick();
  RunFrames(3);
  EXPECT_TRUE(trace.empty() || Traced("event").empty());
}

TEST_F(NavigationButtonTest, AGatedPageKeepsItsArgumentForTheRightAnswer) {
  Open("Menu");
  auto button = KeptButton("OpenOtherGamePageWithCalc", "https://example.com/other-game");
  button->OnClick();
  EXPECT_TRUE(IsActive("Canvas/Calculator"));
  EXPECT_TRUE(Traced("url_opened").empty());
  ASSERT_TRUE(CalculatorManager::OnSucces);
  CalculatorManager::OnSucces();
  // Cleared by hand, as this fixture has no TearDown of its own to do it.
  CalculatorManager::OnSucces = nullptr;
  const auto urls = Traced("url_opened");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["url"], "https://example.com/other-game");
}

}  // namespace
