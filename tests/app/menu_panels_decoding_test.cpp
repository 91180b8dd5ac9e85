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
  void TearDown() override {
    engine::Display::Close();
    EngineTest::TearDown();
  }

  static std::shared_ptr<engine::GameObject> Panel(const std::string& name) {
    std::shared_ptr<engine::GameObject> found;
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      if (!found && o.Name() == name && o.ParentObject() && o.ParentObject()->Name() == "Canvas")
        found = o.SharedSelf();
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
  const auto options = Panel("Options");
  const auto russian = Panel("FRPanel");  // hidden, but no parents' panel
  ASSERT_NE(options, nullptr);
  ASSERT_NE(russian, nullptr);
  ASSERT_FALSE(options->ActiveSelf());
  ASSERT_FALSE(russian->ActiveSelf());
  EXPECT_GT(Pictures(*options, /*shownOnly=*/false).undecoded, 0);
  EXPECT_EQ(Pictures(*russian, /*shownOnly=*/false).undecoded, 0);
  EXPECT_GT(Pictures(*russian, /*shownOnly=*/false).decoded, 0);

  options->SetActive(true);
  DrawFrame();
  const auto shown = Pictures(*options, /*shownOnly=*/true);
  EXPECT_EQ(shown.undecoded, 0);
  EXPECT_GT(shown.decoded, 0);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
