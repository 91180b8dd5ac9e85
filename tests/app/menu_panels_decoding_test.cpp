// The menu's parents' panels decode their pictures when first shown; the rest of the menu,
// hidden objects included, decodes with the scene so no child's tap waits for a decode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "support/engine_fixture.hpp"

namespace {

class MenuPanelsDecodingTest : public testing_support::EngineTest {
 protected:
  // Pictures cached by an earlier test in the same process would count as decoded already.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Sprite::ClearAssetCache();
  }
  void TearDown() override {
    engine::Display::Close();
    EngineTest::TearDown();
  }

  // An object by name and its parent's name, inactive ones too.
  static std::shared_ptr<engine::GameObject> Loaded(const std::string& name, const std::string& parent) {
    std::shared_ptr<engine::GameObject> found;
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      if (!found && o.Name() == name && o.ParentObject() && o.ParentObject()->Name() == parent) found = o.SharedSelf();
    });
    return found;
  }

  struct Count {
    int decoded = 0;
    int undecoded = 0;
  };
  // The pictures of the panel's images, of those shown only when `shownOnly`.
  static Count Pictures(const engine::GameObject& panel, bool shownOnly) {
    Count count;
    for (const auto& image : panel.GetComponentsInChildren<engine::ui::Image>(/*includeInactive=*/!shownOnly))
      if (const auto& sprite = image->GetSprite()) ++(sprite->IsDecoded() ? count.decoded : count.undecoded);
    return count;
  }

  void DrawFrame() {
    engine::Display::SetDrawNeeded(true);
    RunFrames(1);
  }
};

TEST_F(MenuPanelsDecodingTest, AParentsPanelDecodesWhenFirstShownAndOtherHiddenObjectsWithTheScene) {
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 1280, .height = 720}));
  ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
  DrawFrame();
  const auto options = Loaded("Options", "Canvas");
  const auto circle = Loaded("buttonCircle50", "Main");  // hidden until a first tap, no parents' panel
  ASSERT_NE(options, nullptr);
  ASSERT_NE(circle, nullptr);
  ASSERT_FALSE(options->ActiveSelf());
  ASSERT_FALSE(circle->ActiveSelf());
  const auto before = Pictures(*options, /*shownOnly=*/false);
  EXPECT_GT(before.undecoded, 0);
  std::shared_ptr<engine::ui::Image> close;
  for (const auto& image : options->GetComponentsInChildren<engine::ui::Image>(/*includeInactive=*/true))
    if (!close && image->gameObject()->Name() == "Close") close = image;
  ASSERT_NE(close, nullptr);
  ASSERT_NE(close->GetSprite(), nullptr);
  EXPECT_FALSE(close->GetSprite()->IsDecoded());
  EXPECT_EQ(Pictures(*circle, /*shownOnly=*/false).undecoded, 0);
  EXPECT_GT(Pictures(*circle, /*shownOnly=*/false).decoded, 0);

  options->SetActive(true);
  DrawFrame();
  // What the open panel draws is decoded now (a language button scrolled out of view waits).
  EXPECT_TRUE(close->GetSprite()->IsDecoded());
  EXPECT_GT(Pictures(*options, /*shownOnly=*/false).decoded, before.decoded);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
