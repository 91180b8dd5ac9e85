// Pictures, labels, markers and the platform texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "src/core/components/changable_sprite.hpp"
#include "src/core/components/log_display_controller.hpp"
#include "src/core/components/note.hpp"
#include "src/core/components/performance_controller.hpp"
#include "src/core/components/platform_option.hpp"
#include "src/core/components/sprite_changer.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_path.hpp"

namespace {

// Gives the tests three known pictures and identifies them by their index in sprites: 0 cow, 1
// goat, 2 duck. Expected values below are these indexes, not positions in a component's own list.
class DisplayComponentsTest : public testing_support::EngineTest {
 protected:
  // A failed assertion here keeps the test body from running. That matters because Shown compares
  // pointers, and a null entry would match a renderer without a picture.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"sprites/animals/cow", "sprites/animals/goat", "sprites/animals/duck"})
      sprites.push_back(engine::Sprite::LoadAsset(name));
    for (const auto& s : sprites) ASSERT_TRUE(s);
  }
  // Every renderer starts on sprites[0], which the tests rely on as the picture shown before any
  // change.
  std::shared_ptr<engine::SpriteRenderer> Picture(const std::string& name) {
    auto renderer = engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprites[0]);
    return renderer;
  }
  std::shared_ptr<engine::ui::Text> Label(const std::string& name, std::string text = "") {
    auto label = engine::GameObject::Create(name)->AddComponent<engine::ui::Text>();
    label->SetText(std::move(text));
    return label;
  }
  // Returns the index of the picture on show, or -1 when it is none of the three.
  int Shown(const engine::SpriteRenderer& r) const {
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (r.GetSprite() == sprites[i]) return static_cast<int>(i);
    return -1;
  }

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

// The renderer starts on picture 0, so the first step already shows 1. With three pictures, four
// steps give 1, 2, 0, 1; with a single one, each step wraps back to 0.
TEST_F(DisplayComponentsTest, TheChangeableSpriteStepsThroughItsListWrapping) {
  struct Case {
    std::size_t count;
    std::vector<int> shown;
  };
  for (const auto& c : {Case{3, {1, 2, 0, 1}}, Case{1, {0, 0}}}) {
    auto renderer = Picture("Fruit");
    auto changer = renderer->gameObject()->AddComponent<ChangableSprite>();
    // Takes the first count pictures, so list positions and the indexes from Shown agree in this
    // test.
    changer->Sprites.assign(sprites.begin(), sprites.begin() + static_cast<std::ptrdiff_t>(c.count));
    RunFrames(1);
    std::vector<int> shown;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      changer->ChangeSpriteToNext();
      shown.push_back(Shown(*renderer));
    }
    EXPECT_EQ(shown, c.shown) << c.count << " sprites";
    // A picture passed directly need not be in the list: in the second case the list holds only
    // sprites[0], yet sprites[2] is shown.
    changer->ChangeSprite(sprites[2]);
    EXPECT_EQ(Shown(*renderer), 2);
  }
  // An empty list makes the step warn with the object's name. The count of one also shows that the
  // cases above stepped without warnings.
  auto bare = Picture("Bare")->gameObject()->AddComponent<ChangableSprite>();
  RunFrames(1);
  bare->ChangeSpriteToNext();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'Bare'"), std::string::npos);
}

TEST_F(DisplayComponentsTest, TheSpriteChangerShowsByNumberAndBackAndRefusesNumbersOutOfRange) {
  auto renderer = Picture("Sign");
  auto changer = renderer->gameObject()->AddComponent<SpriteChanger>();
  // The list leaves out sprites[0], so its numbers are shifted by one against Shown: number 1 is
  // sprites[2].
  changer->Sprites = {sprites[1], sprites[2]};
  changer->ChangeSprite(1);  // before it started: it takes its renderer first
  EXPECT_EQ(Shown(*renderer), 2);
  // The initial picture is the one the renderer had before the first change. It comes back
  // although the list does not contain it.
  changer->ChangeToInitialSprite();
  EXPECT_EQ(Shown(*renderer), 0);
  // With two entries the valid numbers are 0 and 1, so 2 is the first one past the end. Each
  // refusal leaves the picture alone and adds one warning.
  for (const int outside : {2, -1}) {
    changer->ChangeSprite(outside);
    EXPECT_EQ(Shown(*renderer), 0);
  }
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("'Sign'"), std::string::npos);
  EXPECT_NE(warnings[0].find("no sprite 2"), std::string::npos);
}

TEST_F(DisplayComponentsTest, TheFrameRateShowsTheSmoothedRateAndZeroWhileNoTimePasses) {
  auto fps = engine::GameObject::Create("Fps")->AddComponent<PerformanceController>();
  auto label = Label("FpsLabel");
  fps->FpsText = label;
  // At scale 0 no scaled time passes between frames, so a rate worked out by plain division would
  // have no divisor. The label must show "0" instead.
  engine::Time::SetTimeScale(0);
  RunFrames(3);
  EXPECT_EQ(label->GetText(), "0");
  engine::Time::SetTimeScale(1);
  // About 3.3 seconds of frames, enough for the smoothed value to settle after the standstill.
  RunFrames(200);
  EXPECT_EQ(label->GetText(), "61") << "the ceiling of a rate just above 60";
}

TEST_F(DisplayComponentsTest, TheLogDisplayKeepsTheLatestFiftyLinesInDebugBuildsOnly) {
  auto display = engine::GameObject::Create("Log")->AddComponent<LogDisplayController>();
  auto label = Label("LogLabel");
  display->Text = label;
  // The display has had no frame yet, so it must receive messages from the moment it is added.
  engine::Log::Warning("first");
  EXPECT_EQ(display->output, "first");
  // Chosen at compile time, so a given build checks only one of the two branches. The output field
  // above is filled in both.
  if constexpr (LogDisplayController::kShowsLog) {
    EXPECT_EQ(label->GetText(), "\nfirst") << "every message on a new line";
    // Numbers run from 0 to 119 and fifty lines are kept, so 120 - 50 = 70 is the oldest left.
    // Fifty lines have 49 breaks between them, and the break that stood before the oldest line is
    // cut off with the older text.
    for (int i = 0; i < 120; ++i) engine::Log::Info("line " + std::to_string(i));
    const std::string text = label->GetText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), LogDisplayController::kMaxLines - 1);
    EXPECT_TRUE(text.starts_with("line 70\n")) << text.substr(0, 20);
    EXPECT_TRUE(text.ends_with("\nline 119"));
  } else {
    EXPECT_EQ(label->GetText(), "") << "a release build never shows its log";
  }
  const std::string before = label->GetText();
  display->SetEnabled(false);
  engine::Log::Info("after");
  EXPECT_EQ(label->GetText(), before);
  EXPECT_EQ(display->output, before.empty() ? "first" : "line 119");
}

// Reads one object with twelve component types from JSON, so a type that is not registered in some
// build would show up here.
TEST_F(DisplayComponentsTest, SceneFilesMayNameEveryComponentInEveryBuild) {
  const auto roots =
      engine::SceneBuilder::ReadJson(nlohmann::json::parse(R"({"objects": [{"name": "Kit", "components": [
      {"type": "Note", "Notes": "the sheep go here"}, {"type": "HideIfIos"}, {"type": "LogDisplayController"},
      {"type": "PerformanceController"}, {"type": "CameraFitScript"}, {"type": "GroundColliderController"},
      {"type": "MainControllerTemporaryDisable", "ControllerType": "Note", "DisableForMSec": 10},
      {"type": "OnCollisionRigidTypeChanger", "VelocityLeft": 1.5}, {"type": "ChangableSprite", "Sprites": []},
      {"type": "SpriteChanger", "Sprites": []}, {"type": "RandomTextSelector", "Texts": []},
      {"type": "ShowOnlyForParticularLanguage", "Language": "Czech"}]}]})"),
                                     "kit.json");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetComponent<Note>()->Notes, "the sheep go here");
  // A Note built directly has this default, which proves that the text checked above came from the
  // JSON.
  EXPECT_EQ(Note().Notes, "Comment Here.");
  // One more than the twelve types listed in the JSON.
  EXPECT_EQ(roots[0]->Components().size(), 13u);
}

TEST_F(DisplayComponentsTest, ThePlatformOptionGivesItsAndroidTextAndABadFileGivesNothing) {
  const auto root = testing_support::UniqueTempPath("platform_option_assets");
  std::filesystem::create_directories(root / "data");
  // Each stream is a temporary that closes at the end of its statement, so the files are fully
  // written before they are loaded.
  std::ofstream(root / "data" / "Store.json") << R"({"Android": "market://details", "Ios": "itms-apps://"})";
  // The value is a number where a text is expected, so the file parses as JSON but is refused as
  // an option.
  std::ofstream(root / "data" / "Broken.json") << R"({"Android": 3})";
  const std::string oldRoot = engine::AssetPaths::Root();
  engine::AssetPaths::SetRoot(root.string());
  const auto store = PlatformOption::LoadAsset("data/Store");
  const auto broken = PlatformOption::LoadAsset("data/Broken");
  const auto missing = PlatformOption::LoadAsset("data/Missing");
  // The asset root is global. It is put back and the directory removed before the first assertion,
  // so a failure that ends the test early cannot leave later tests looking in the wrong place.
  engine::AssetPaths::SetRoot(oldRoot);
  std::filesystem::remove_all(root);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetValue(), "market://details");
  EXPECT_EQ(store->Ios, "itms-apps://");
  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(missing, nullptr);
  // One message per failed load, in the order of the loads; the good file adds none. The assertion
  // also guards the two index reads below.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("Broken.json"), std::string::npos);
  EXPECT_NE(logged[1].find("Missing.json"), std::string::npos);
}

}  // namespace
