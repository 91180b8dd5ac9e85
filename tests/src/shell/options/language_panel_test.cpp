/*
 * Checks the language chooser: what a choice does to the setting, the localization package and the
 * marks, and how the buttons are ordered at each showing. The tests build and start the page
 * through OptionsTest and then act through the manager, a button or ChangeLanguage. GlobalSettings
 * and engine::Localization each hold a language of their own, and a choice may change one and not
 * the other, so they are checked apart.
 */
#include <gtest/gtest.h>

#include "options_fixture.hpp"

namespace {

using options_test::OptionsTest;

TEST_F(OptionsTest, ATapOnALanguageChoosesItChecksItAndClosesThePanel) {
  Build();
  Start();
  manager->ShowPanelLanguage();
  RunFrames(1);
  EXPECT_EQ(Checked(), std::vector<std::string>{"EnglishButton"}) << "no language yet: English is marked";
  trace.clear();

  Click("BrazilianButton");
  EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Brazilian);
  EXPECT_EQ(engine::Localization::CurrentLanguage(), "Brazilian");
  // The whole list is compared, so the tap must announce the change exactly once.
  EXPECT_EQ(SettingsEvents(), std::vector<nlohmann::json>{Changed("CurrentLanguage")});
  EXPECT_EQ(Checked(), std::vector<std::string>{"BrazilianButton"});
  EXPECT_FALSE(panelLanguage->ActiveSelf());
  EXPECT_TRUE(gameScroll->ActiveSelf());
  EXPECT_TRUE(privacy->ActiveSelf());
}

struct NameCase {
  const char* what;
  std::string name;
  LanguageEnum language;
  std::string packageLanguage;  // the localization package's language afterwards
  std::vector<std::string> checked;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }
};

class ChangeLanguageTest : public OptionsTest, public ::testing::WithParamInterface<NameCase> {};

// The setting takes the first language whose name contains the given one, ignoring case; the
// package switches only to a language it has by that name; the mark follows the name as given.
TEST_P(ChangeLanguageTest, PicksTheLanguageThePackageAndTheMark) {
  const auto& c = GetParam();
  GlobalSettings::CurrentLanguage = LanguageEnum::German;
  Build();
  // Shown before the first frame, so that the chooser has started by the time ChangeLanguage is
  // called.
  panelLanguage->SetActive(true);
  Start();
  // With both flags false the call neither announces the change nor closes the panel, as the last
  // two checks show.
  chooser->ChangeLanguage(c.name, false, false);
  EXPECT_EQ(GlobalSettings::CurrentLanguage, c.language);
  EXPECT_EQ(engine::Localization::CurrentLanguage(), c.packageLanguage);
  EXPECT_EQ(Checked(), c.checked);
  EXPECT_TRUE(SettingsEvents().empty());
  EXPECT_TRUE(panelLanguage->ActiveSelf());
}

// "Braz" is part of "Brazilian", which settles the setting and the mark, but the package has no
// language called "Braz" and stays on German. "czech" still finds its language, while the mark
// heeds case and finds no button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeLanguageTest,
    ::testing::Values(NameCase{"ButtonName", "PolishButton", LanguageEnum::Polish, "Polish", {"PolishButton"}},
                      NameCase{"LowerCaseNameMarksNothing", "czech", LanguageEnum::Czech, "Czech", {}},
                      NameCase{
                          "PartOfANameThePackageLacks", "Braz", LanguageEnum::Brazilian, "German", {"BrazilianButton"}},
                      NameCase{"UnknownName", "Klingon", LanguageEnum::English, "German", {}},
                      NameCase{"EmptyName", "", LanguageEnum::English, "German", {"EnglishButton"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(OptionsTest, TheChooserStartsOnTheCurrentLanguage) {
  GlobalSettings::CurrentLanguage = LanguageEnum::Hindi;
  Build();
  Start();
  manager->ShowPanelLanguage();
  RunFrames(1);
  EXPECT_EQ(Checked(), std::vector<std::string>{"HindiButton"});
  EXPECT_TRUE(SettingsEvents().empty()) << "marking the current language announces nothing";
}

std::vector<std::string> ChildNames(const std::shared_ptr<engine::GameObject>& parent) {
  std::vector<std::string> names;
  for (const auto& child : parent->transform()->Children()) names.push_back(child->Name());
  return names;
}

TEST_F(OptionsTest, EachShowingListsTheCurrentLanguageFirst) {
  GlobalSettings::CurrentLanguage = LanguageEnum::Czech;
  Build();
  Start();
  manager->ShowPanelLanguage();
  RunFrames(1);
  std::vector<std::string> expected = {"CzechButton"};
  // The other languages keep the order of the enum, and the spacer must stay behind them all.
  for (const auto& [name, language] : engine::EnumNames<LanguageEnum>::Get())
    if (language != LanguageEnum::Czech) expected.push_back(std::string(name) + "Button");
  expected.push_back("_spacer");
  EXPECT_EQ(ChildNames(languages), expected);

  Click("FrenchButton");  // closes the panel
  // No frame follows this second showing, so the list has to be in order as soon as the panel is
  // shown.
  manager->ShowPanelLanguage();
  // The order is made afresh from the enum: Czech goes back to its usual place and doesn't stay
  // near the top.
  expected = {"FrenchButton"};
  for (const auto& [name, language] : engine::EnumNames<LanguageEnum>::Get())
    if (language != LanguageEnum::French) expected.push_back(std::string(name) + "Button");
  expected.push_back("_spacer");
  EXPECT_EQ(ChildNames(languages), expected);
}

}  // namespace
