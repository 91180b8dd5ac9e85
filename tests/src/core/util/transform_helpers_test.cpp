/*
 * Checks which sprite renderers TransformHelpers::SetEnabled reaches. The test switches a
 * three-level tree with an inactive grandchild twice, first the root alone and then the root with
 * its children. A second tree, with no renderer on its root, shows that the walk does not depend
 * on one.
 */
#include "src/core/util/transform_helpers.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::GameObject;

class RendererSwitchTest : public testing_support::EngineTest {
 protected:
  static std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& parent, std::string name) {
    return GameObject::Create(std::move(name), parent->transform());
  }
};

TEST_F(RendererSwitchTest, SetEnabledSwitchesRenderersOnTheObjectAndBelow) {
  auto root = GameObject::Create("Root");
  auto own = root->AddComponent<engine::SpriteRenderer>();
  auto child = Child(root, "Child");
  auto childRenderer = child->AddComponent<engine::SpriteRenderer>();
  auto hidden = Child(child, "Hidden");
  hidden->SetActive(false);
  auto hiddenRenderer = hidden->AddComponent<engine::SpriteRenderer>();

  TransformHelpers::SetEnabled(root->transform(), false, IncludeChilds::No);
  EXPECT_FALSE(own->Enabled());
  // Shows that No stops at the root, and makes the next check meaningful: the child is still on,
  // so only the Yes call can switch it off.
  EXPECT_TRUE(childRenderer->Enabled());

  TransformHelpers::SetEnabled(root->transform(), false, IncludeChilds::Yes);
  EXPECT_FALSE(childRenderer->Enabled());
  EXPECT_FALSE(hiddenRenderer->Enabled()) << "inactive children included";

  auto bare = GameObject::Create("Bare");
  auto bareChild = Child(bare, "Child")->AddComponent<engine::SpriteRenderer>();
  // Switched off by hand first, so the true expected below has to come from the helper going past
  // the parent.
  bareChild->SetEnabled(false);
  TransformHelpers::SetEnabled(bare->transform(), true, IncludeChilds::Yes);
  EXPECT_TRUE(bareChild->Enabled()) << "an object without a renderer still switches its children";

  EXPECT_THROW(TransformHelpers::SetEnabled(nullptr, true, IncludeChilds::Yes), std::invalid_argument);
}

}  // namespace
