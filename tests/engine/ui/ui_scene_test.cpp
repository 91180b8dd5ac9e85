// UI declared in a scene file, as the menus are.
#include <nlohmann/json.hpp>

#include "engine/core/scene_builder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using Json = nlohmann::json;

// Starts each test without the fixture's canvas. Its name is Canvas too, so left in place it could
// be the object that a lookup finds instead of the one read from the scene.
class UiSceneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Destroy(canvas);  // the scene brings its own
    RunFrames(1);
  }
};

// Both anchors get the same point, so the rectangle keeps its own size whatever its parent's is.
// With anchor {0.5, 1} and position {0, -60}, Title is placed 60 units below the middle of the
// panel's top edge.
Json Rect(Json anchor, Json size, Json position = {0, 0}) {
  return {{"type", "RectTransform"},
          {"AnchorMin", anchor},
          {"AnchorMax", anchor},
          {"SizeDelta", size},
          {"AnchoredPosition", position}};
}

// In nlohmann's brace lists, a list whose items are all pairs starting with a string becomes an
// object and other lists become arrays, so the extra braces around children matter. The order of
// the children matters too: the test of a bad field reaches Title as child 1.
Json Menu() {
  Json options = {
      {"name", "Options"},
      {"components",
       {Rect({0.5, 0.5}, {800, 500}),
        {{"type", "Image"},
         {"Color", "#FFFFFF"},
         {"Sliced", true},
         {"Border", {{"Left", 8}, {"Right", 8}, {"Top", 8}, {"Bottom", 8}}}},
        {{"type", "CanvasGroup"}, {"Alpha", 0.5}}}},
      {"children",
       {{{"name", "Sound"},
         {"components",
          {Rect({0.5, 0.5}, {120, 120}),
           {{"type", "Image"}},
           {{"type", "Toggle"}, {"IsOn", true}, {"Graphic", "Canvas/Options/Sound/Mark"}}}},
         {"children",
          {{{"name", "Mark"},
            {"components", {Rect({0.5, 0.5}, {60, 60}), {{"type", "Image"}, {"RaycastTarget", false}}}}}}}},
        {{"name", "Title"},
         {"components",
          {Rect({0.5, 1}, {600, 80}, {0, -60}),
           {{"type", "Text"},
            {"Text", "Options"},
            {"Font", "fonts/Comfortaa-Bold"},
            {"FontSize", 48},
            {"Alignment", "UpperCenter"}}}}},
        {{"name", "Close"},
         {"components", {Rect({1, 1}, {100, 100}), {{"type", "Image"}}, {{"type", "Button"}, {"HitPadding", 24}}}}}}}};
  return {{"objects",
           {{{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}, {"ReferenceResolution", {1920, 1080}}, {"MatchWidthOrHeight", 1}}}},
             {"children", {options}}}}}};
}

TEST_F(UiSceneTest, PanelsAndTheirFieldsComeFromTheSceneFile) {
  // Read trees are templates; a live copy stands in for a loaded scene.
  Instantiate(SceneBuilder::ReadJson(Menu(), "scenes/Menu.json").at(0))->SetName("Canvas");
  auto options = GameObject::Find("Canvas/Options");
  ASSERT_TRUE(options);
  // 1280 / 1920 and 720 / 1080 are both 2/3, so this screen gives the same factor by width or by
  // height.
  EXPECT_FLOAT_EQ(GameObject::Find("Canvas")->GetComponent<Canvas>()->ScaleFactor(), 720.0f / 1080.0f);
  EXPECT_TRUE(options->GetComponent<Image>()->Sliced());
  EXPECT_EQ(options->GetComponent<Image>()->Border().Left, 8);
  EXPECT_FLOAT_EQ(options->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
  auto title = GameObject::Find("Canvas/Options/Title")->GetComponent<Text>();
  EXPECT_EQ(title->GetText(), "Options");
  EXPECT_NE(title->GetFont(), nullptr);
  EXPECT_EQ(title->Alignment(), TextAnchor::UpperCenter);
  EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Options/Close")->GetComponent<Button>()->HitPadding(), 24);

  // The toggle drives its check mark.
  auto toggle = GameObject::Find("Canvas/Options/Sound")->GetComponent<Toggle>();
  auto mark = GameObject::Find("Canvas/Options/Sound/Mark")->GetComponent<Image>();
  RunFrames(1);
  EXPECT_FLOAT_EQ(mark->RendererAlpha(), 1);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FLOAT_EQ(mark->RendererAlpha(), 0);
  // Sound is centred in Options, which is centred on the screen, so the tap lands on the mark as
  // well. The mark has RaycastTarget false, which leaves the press to the toggle behind it.
  Tap({640, 360});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FLOAT_EQ(mark->RendererAlpha(), 1);
}

TEST_F(UiSceneTest, ABadFieldNamesTheFileAndObject) {
  Json menu = Menu();
  // Object 0 is Canvas, its child 0 is Options, child 1 of that is Title, and component 1 there is
  // the Text.
  menu["objects"][0]["children"][0]["children"][1]["components"][1]["Alignment"] = "Sideways";
  try {
    SceneBuilder::ReadJson(menu, "scenes/Menu.json");
    ADD_FAILURE() << "no error";
  } catch (const SceneFileError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Canvas/Options/Title"), std::string::npos) << what;
    EXPECT_NE(what.find("Alignment"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace engine::ui
