/*
 * Pins down two scene queries: finding an object by name, inactive ones included and optionally
 * under a named parent, and telling whether an object's collider box touches the main camera's
 * view. The lookup tests build scenes with duplicate names, so the object returned shows the order
 * of the search. The visibility test moves one box around the edges of an orthographic view.
 */
#include "src/core/util/unity_helper.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"

namespace {

using engine::GameObject;

class SceneLookupTest : public testing_support::EngineTest {
 protected:
  static std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& parent, std::string name) {
    return GameObject::Create(std::move(name), parent->transform());
  }
};

TEST_F(SceneLookupTest, FindsInactiveObjectsFirstInEngineOrder) {
  auto canvas = GameObject::Create("Canvas");
  auto options = Child(canvas, "Options");
  options->SetActive(false);
  auto second = GameObject::Create("Options");
  // Both objects match; the inactive one nested under Canvas was created before the active root
  // and is the one returned.
  EXPECT_EQ(UnityHelper::FindInActiveObjectByName("Options"), options);
  EXPECT_EQ(UnityHelper::FindInActiveObjectByName("Missing"), nullptr);
}

TEST_F(SceneLookupTest, UnderANamedParent) {
  // "Cloud" A is inactive and holds the rain; "Cloud" B is the active one, with none.
  auto cloudA = GameObject::Create("Cloud");
  auto rainA = Child(Child(cloudA, "Body"), "Rain");
  cloudA->SetActive(false);
  auto cloudB = GameObject::Create("Cloud");
  auto bush = GameObject::Create("Bush");
  auto rainInBush = Child(bush, "Rain");
  auto thunderInBush = Child(bush, "Thunder");

  EXPECT_EQ(UnityHelper::FindInActiveObjectByName("Rain", "Cloud"), rainA)
      << "the active parent holds none, so the match under an object of its name is taken";
  EXPECT_EQ(UnityHelper::FindInActiveObjectByName("Thunder", "Cloud"), nullptr)
      << "a match under another parent is not returned";
  EXPECT_EQ(UnityHelper::FindInActiveObjectByName("Rain", "Bush"), rainInBush);
  // Both clouds bear the name, but the active one is taken as the parent and already matches
  // before its children are searched.
  EXPECT_EQ(UnityHelper::FindInActiveObjectByName("Cloud", "Cloud"), cloudB) << "the parent itself comes first";

  auto rainB = Child(cloudB, "Rain");
  // Even an inactive Rain under the active Cloud wins over rainA, which was the answer before it
  // existed.
  rainB->SetActive(false);
  EXPECT_EQ(UnityHelper::FindInActiveObjectByName("Rain", "Cloud"), rainB) << "the active parent's subtree first";
}

TEST_F(SceneLookupTest, TargetIsVisibleWhileItsColliderBoxTouchesTheCameraView) {
  auto go = GameObject::Create("Cow");
  go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
  // Has to run before the camera is created below, since it covers the case without one.
  EXPECT_FALSE(UnityHelper::IsTargetVisible(go)) << "no main camera";

  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(5);
  // An orthographic view reaches 5 units up and down and 5 times the aspect sideways. The 2x2 box
  // adds 1 on each side, so it loses touch when its centre is more than halfWidth + 1 or 6 away:
  // at y = 5.9 its lower edge is at 4.9, inside; at y = -6.1 its upper edge is at -5.1, outside.
  const float halfWidth = 5 * camera->Aspect();

  const struct {
    float x, y;
    bool visible;
  } cases[] = {
      {0, 0, true},
      {halfWidth + 0.9f, 0, true},  // the box's left edge is still inside
      {halfWidth + 1.1f, 0, false},
      {0, 5.9f, true},
      {0, -6.1f, false},
      {-halfWidth - 3, 0, false},
  };
  for (const auto& c : cases) {
    go->transform()->SetPosition({c.x, c.y, 0});
    EXPECT_EQ(UnityHelper::IsTargetVisible(go), c.visible) << c.x << ", " << c.y;
  }
  EXPECT_FALSE(UnityHelper::IsTargetVisible(GameObject::Create("NoCollider")));
  EXPECT_FALSE(UnityHelper::IsTargetVisible(nullptr));
}

}  // namespace
