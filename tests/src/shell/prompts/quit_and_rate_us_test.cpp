/*
 * Checks the quit dialog's two answers, the rate-us screen's way through its panels, and the
 * button that hides itself after a restless walk out. The scenes are built by hand, and a click
 * runs a real button's handler. In the rate-us screen a RateUsButton names a manager operation as
 * text and looks for the manager above itself in the hierarchy. Results are read from which
 * objects Find can reach and from the analytics and url_opened trace lines.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/button.hpp"
#include "prompts_fixture.hpp"
#include "src/shell/prompts/quit_panel_manager.hpp"
#include "src/shell/prompts/rate_us_button.hpp"
#include "src/shell/prompts/rate_us_manager.hpp"
#include "src/shell/prompts/rate_us_on_quit_hide_controller.hpp"

namespace {

using prompts_test::PromptsTest;
using prompts_test::Visit;

// Parenting gives the object a path such as "Quit/Dialog/ButtonNo", which Click uses to find it.
std::shared_ptr<engine::GameObject> Child(const std::string& name, const std::shared_ptr<engine::GameObject>& parent) {
  return engine::GameObject::Create(name, parent->transform());
}

class QuitPanelTest : public PromptsTest {
 protected:
  void SetUp() override {
    PromptsTest::SetUp();
    _quit = engine::GameObject::Create("Quit");
    auto dialog = Child("Dialog", _quit);
    auto yes = Child("ButtonYes", dialog);
    auto no = Child("ButtonNo", dialog);
    yes->AddComponent<engine::ui::Button>();
    no->AddComponent<engine::ui::Button>();
    auto manager = dialog->AddComponent<QuitPanelManager>();
    // Both fields are filled before the first frame, so they are in place when the manager starts.
    manager->ButtonYes = yes;
    manager->ButtonNo = no;
    RunFrames(1);
  }
  // Kept because Find cannot return the panel once it is hidden, and the test has to show it
  // again.
  std::shared_ptr<engine::GameObject> _quit;
};

TEST_F(QuitPanelTest, NoClosesThePanelAndYesQuits) {
  EXPECT_FALSE(engine::Engine::QuitRequested());
  Click("Quit/Dialog/ButtonNo");
  // Hidden rather than destroyed, which is why the panel can be reopened below for the other
  // answer.
  EXPECT_EQ(engine::GameObject::Find("Quit"), nullptr);
  EXPECT_FALSE(engine::Engine::QuitRequested());

  _quit->SetActive(true);
  Click("Quit/Dialog/ButtonYes");
  EXPECT_TRUE(engine::Engine::QuitRequested());
}

// The rate-us screen beside "Main", its four panels each with the buttons the scene gives it.
class RateUsTest : public PromptsTest {
 protected:
  void SetUp() override {
    PromptsTest::SetUp();
    // Starts hidden, so closing the rate-us screen can be seen to bring it back.
    engine::GameObject::Create("Main")->SetActive(false);
    auto rateUs = engine::GameObject::Create("RateUs");
    // Stays inactive until the panels and buttons are wired; activating it at the end is the
    // opening that shows the first question and counts "Rate_Open".
    rateUs->SetActive(false);
    _manager = rateUs->AddComponent<RateUsManager>();
    _manager->PanelDoYouEnjoy = Panel(rateUs, "PanelDoYouEnjoy", {{"Yes", "ShowPanelYes"}, {"No", "ShowPanelNo"}});
    _manager->PanelYes = Panel(rateUs, "PanelYes", {{"Rate", "OpenGoogleRate"}});
    _manager->PanelNo = Panel(rateUs, "PanelNo", {{"Slow", "ShowPanelSorry"}, {"Mail", "WriteAnEmail"}});
    _manager->PanelSorry = Panel(rateUs, "PanelSorry", {});
    // Panel returns its object hidden, but the back button has to be reachable from each step, so
    // it is switched on here.
    Panel(rateUs, "Back", {{"Button", "BackButton"}})->SetActive(true);
    rateUs->SetActive(true);
    RunFrames(1);
  }
  // Builds one hidden panel from pairs of button name and operation name. It stays hidden so that
  // the manager alone decides what is shown.
  std::shared_ptr<engine::GameObject> Panel(const std::shared_ptr<engine::GameObject>& rateUs, const std::string& name,
                                            const std::vector<std::pair<std::string, std::string>>& buttons) {
    auto panel = Child(name, rateUs);
    for (const auto& [buttonName, operation] : buttons) {
      auto button = Child(buttonName, panel);
      button->AddComponent<engine::ui::Button>();
      auto binding = button->AddComponent<RateUsButton>();
      binding->Operation = operation;
      // This operation takes the button's name as the reason given: "Slow" ends up in the
      // analytics as "Rate_Slow_Clicked".
      if (operation == "ShowPanelSorry") binding->Argument = buttonName;
    }
    panel->SetActive(false);
    return panel;
  }
  // Joins the names of the visible panels with "+", so two panels open at once give
  // "PanelYes+PanelNo" and fail a comparison with one name. With no panel showing the result is
  // empty.
  std::string Shown() const {
    std::string shown;
    for (const char* name : {"PanelDoYouEnjoy", "PanelYes", "PanelNo", "PanelSorry"})
      if (engine::GameObject::Find(std::string("RateUs/") + name))
        shown += shown.empty() ? name : std::string("+") + name;
    return shown;
  }
  // Keeps the order of the trace. Tests compare the whole list, so an extra or repeated event
  // fails them too.
  std::vector<std::string> Analytics() const {
    std::vector<std::string> out;
    for (const auto& line : trace)
      if (line["kind"] == "analytics") out.push_back(line["action"]);
    return out;
  }
  std::vector<std::string> Urls() const {
    std::vector<std::string> out;
    for (const auto& line : trace)
      if (line["kind"] == "url_opened") out.push_back(line["url"]);
    return out;
  }
  std::shared_ptr<RateUsManager> _manager;
};

TEST_F(RateUsTest, OpensOnTheFirstQuestionAndCountsTheOpening) {
  EXPECT_EQ(Shown(), "PanelDoYouEnjoy");
  EXPECT_EQ(Analytics(), std::vector<std::string>{"Rate_Open"});
}

TEST_F(RateUsTest, TheYesWayEndsOnTheStorePage) {
  Click("RateUs/PanelDoYouEnjoy/Yes");
  EXPECT_EQ(Shown(), "PanelYes");
  Click("RateUs/PanelYes/Rate");
  EXPECT_EQ(Urls(), std::vector<std::string>{"market://details?id=" + engine::Application::Identifier()});
}

TEST_F(RateUsTest, TheNoWayAsksWhyAndOffersAMail) {
  Click("RateUs/PanelDoYouEnjoy/No");
  EXPECT_EQ(Shown(), "PanelNo");
  Click("RateUs/PanelNo/Mail");
  ASSERT_EQ(Urls().size(), 1u);
  EXPECT_TRUE(Urls()[0].starts_with("mailto:")) << Urls()[0];
  // Writing a mail leaves PanelNo open, so its other button can still be clicked. The mail adds no
  // analytics line; only the reason does.
  Click("RateUs/PanelNo/Slow");
  EXPECT_EQ(Shown(), "PanelSorry");
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"Rate_Open", "Rate_Slow_Clicked"}));
}

TEST_F(RateUsTest, BackStepsBackOnePanelAndFromTheFirstClosesTheScreen) {
  Click("RateUs/PanelDoYouEnjoy/No");
  Click("RateUs/PanelNo/Slow");
  // From PanelSorry, the first step back gives PanelNo and the second the opening question.
  for (const char* expected : {"PanelNo", "PanelDoYouEnjoy"}) {
    Click("RateUs/Back/Button");
    EXPECT_EQ(Shown(), expected);
  }
  // Called directly to reach the other branch, which also steps back to the opening question.
  _manager->ShowPanelYes();
  Click("RateUs/Back/Button");
  EXPECT_EQ(Shown(), "PanelDoYouEnjoy");

  Click("RateUs/Back/Button");
  EXPECT_EQ(engine::GameObject::Find("RateUs"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Main"), nullptr);
}

TEST_F(RateUsTest, ABadBindingIsNamedAndTheRestStillWork) {
  // Two different mistakes: Stray has a valid operation but sits at the root with no manager above
  // it, while Wrong sits under RateUs but names an operation that does not exist.
  auto stray = engine::GameObject::Create("Stray");
  stray->AddComponent<engine::ui::Button>();
  stray->AddComponent<RateUsButton>()->Operation = "ShowPanelYes";
  auto wrong = Child("Wrong", engine::GameObject::Find("RateUs"));
  wrong->AddComponent<engine::ui::Button>();
  wrong->AddComponent<RateUsButton>()->Operation = "Explode";
  // The bindings are resolved in this frame, so both messages appear without a click.
  RunFrames(1);
  EXPECT_TRUE(Logged("RateUsButton at Stray: no RateUsManager above it"));
  EXPECT_TRUE(Logged("no RateUsManager operation named 'Explode'"));
  Click("RateUs/PanelDoYouEnjoy/Yes");
  EXPECT_EQ(Shown(), "PanelYes");
}

class RateUsOnQuitHideTest : public PromptsTest {};

TEST_F(RateUsOnQuitHideTest, ShowsAfterAPurposefulWalkOutAndOnceHiddenStaysHidden) {
  // The third run is the earliest one that may ask for a rating; a second run does not.
  GlobalSettings::RunCntValue = 3;
  const std::vector<Visit> walkOut = {
      {"GameSceneFarm", 0, 240}, {"SceneSelector", 0, 20}, {"Menu", 0, 20}, {"QuitPanel", 0, 0}};
  Walk(walkOut);
  // Made after the walk, so the controller judges a finished history when it starts.
  auto button = engine::GameObject::Create("RateUsButton");
  button->AddComponent<RateUsOnQuitHideController>();
  RunFrames(1);
  EXPECT_TRUE(button->ActiveSelf());

  UserBehavior::ClickCounter += 1;
  Walk({{"Options", 0, 0}, {"QuitPanel", 0, 0}});  // five changes in two minutes
  RunFrames(1);
  EXPECT_FALSE(button->ActiveSelf());
  // Five idle minutes make the earlier changes too old to count, so the second walk meets the rule
  // on its own. The button staying hidden therefore comes from the controller, not from the rule.
  RunSeconds(300);
  Walk(walkOut);
  RunFrames(1);
  EXPECT_FALSE(button->ActiveSelf()) << "nothing brings it back but a new menu";
}

}  // namespace
