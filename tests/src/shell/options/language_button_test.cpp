/*
 * Checks two components that follow the current language: the flag on the language button and the
 * voice controls. The flag tests use a lone object with an Image and the controller, the voice
 * test the whole options page. Each sets GlobalSettings::CurrentLanguage directly and then runs a
 * frame, publishes an event or calls the controller.
 */
#include "src/shell/options/language_button_controller.hpp"

#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "options_fixture.hpp"
#include "src/core/events/event_aggregator.hpp"

namespace {

using options_test::OptionsTest;

class LanguageButtonTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    auto object = engine::GameObject::Create("LanguageButton");
    image = object->AddComponent<engine::ui::Image>();
    flag = object->AddComponent<LanguageButtonController>();
    flag->EnglishSprite = engine::Sprite::LoadAsset("sprites/flags/english");
    flag->GermanSprite = engine::Sprite::LoadAsset("sprites/flags/german");
    flag->CzechSprite = engine::Sprite::LoadAsset("sprites/flags/czech");
    // Null sprites would compare equal, and the flag checks would pass without telling one flag
    // from another.
    ASSERT_TRUE(flag->EnglishSprite && flag->GermanSprite && flag->CzechSprite);
  }
  std::shared_ptr<engine::ui::Image> image;
  std::shared_ptr<LanguageButtonController> flag;
};

TEST_F(LanguageButtonTest, ShowsTheCurrentFlagAndRedrawsOnEveryChange) {
  GlobalSettings::CurrentLanguage = LanguageEnum::German;
  RunFrames(1);
  EXPECT_EQ(image->GetSprite(), flag->GermanSprite);

  GlobalSettings::CurrentLanguage = LanguageEnum::Czech;
  // No frame runs before the check, so the redraw has to happen while the event is being
  // published.
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, std::nullopt));
  EXPECT_EQ(image->GetSprite(), flag->CzechSprite) << "whatever the event says";
}

TEST_F(LanguageButtonTest, NoLanguageOrAnUnknownOneShowsEnglish) {
  RunFrames(1);
  EXPECT_EQ(image->GetSprite(), flag->EnglishSprite);
  flag->ShowFlag(static_cast<LanguageEnum>(99));
  EXPECT_EQ(image->GetSprite(), flag->EnglishSprite);
}

struct VoiceCase {
  std::optional<LanguageEnum> language;
  bool shown;
};

TEST_F(OptionsTest, VoiceControlsShowOnlyForALanguageWithVoiceover) {
  Build();
  Start();
  for (const auto& c :
       {VoiceCase{LanguageEnum::Turkish, false}, VoiceCase{LanguageEnum::French, true}, VoiceCase{std::nullopt, false},
        VoiceCase{LanguageEnum::English, true}, VoiceCase{LanguageEnum::Czech, false}}) {
    GlobalSettings::CurrentLanguage = c.language;
    // No event is published here; the frame alone must pick up the change. The expected states
    // alternate, so each later round has to undo the one before.
    RunFrames(1);
    EXPECT_EQ(Child(voiceControls, "Voice")->ActiveSelf(), c.shown)
        << (c.language ? LanguageName(*c.language) : "none");
  }
}

}  // namespace
