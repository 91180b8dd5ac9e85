/*
 * Checks how an object's height becomes a sorting order and how that order reaches its sprites.
 * The helpers build colliders with a known bottom edge, sprites with given orders and a modifier
 * whose band runs from 0 to 10. The lowest active collider edge picks the order, the object's own
 * sprite takes it, and child sprites keep their distance from it. This happens on the first frame,
 * and again on later frames only when the update flag is set.
 */
#include "src/scenes/props/order_modifier.hpp"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "props_fixture.hpp"

namespace {

using engine::GameObject;

class OrderModifierTest : public props_fixture::PropsTest {
 protected:
  // A unit box collider whose bottom edge stands at `bottom`.
  static std::shared_ptr<GameObject> Standing(const std::string& name, float bottom,
                                              const std::shared_ptr<GameObject>& parent = nullptr) {
    auto o = GameObject::Create(name);
    if (parent) o->transform()->SetParent(parent->transform());
    // A unit box reaches half a unit below its centre, so a bottom of 4 puts the centre at 4.5.
    // The position is set after parenting and is a world position, so a parent doesn't shift the
    // edge.
    o->transform()->SetPosition({0, bottom + 0.5f, 0});
    o->AddComponent<engine::BoxCollider2D>();
    return o;
  }
  static std::shared_ptr<engine::SpriteRenderer> Sprite(const std::shared_ptr<GameObject>& o, int order) {
    auto r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSortingOrder(order);
    return r;
  }
  static std::shared_ptr<OrderModifier> Modifier(const std::shared_ptr<GameObject>& o) {
    auto m = o->AddComponent<OrderModifier>();
    m->MinY = 0;
    m->MaxY = 10;
    return m;
  }
};

TEST(OrderModifierOrder, RunsDownTheBandInSinglePrecision) {
  OrderModifier m;
  m.MinY = 0;
  m.MaxY = 10;
  const struct {
    float y;
    // The order is (10 - y) / 10 * 100, so 2.5 gives 75, and heights outside the band run on past
    // 0 and 100 instead of being clamped. The 0.3f case guards the precision: in double arithmetic
    // it comes out just under 97, and cutting that to an integer would give 96.
    int order;
  } cases[] = {{0, 100}, {5, 50}, {10, 0}, {-1, 110}, {2.5f, 75}, {0.3f, 97}, {11, -10}};
  for (const auto& c : cases) EXPECT_EQ(m.CalculateSortingOrder(c.y), c.order) << c.y;
}

TEST_F(OrderModifierTest, TakesTheLowestColliderEdgeAndKeepsTheChildrensOffsets) {
  auto tree = Standing("Tree", 4);
  Standing("Root", 2.5f, tree);  // the lowest edge is a child's
  auto own = Sprite(tree, 40);
  auto leaves = Sprite(GameObject::Create("Leaves"), 43);
  leaves->gameObject()->transform()->SetParent(tree->transform());
  auto hidden = Standing("Hidden", -5, tree);
  hidden->SetActive(false);  // inactive children count for nothing
  Modifier(tree);
  RunFrames(1);
  // The edge at 2.5 gives 75, where the tree's own edge at 4 would give 60 and the hidden one at
  // -5 would give 150. The own sprite rises by 35 from 40, and the leaves rise by the same from 43
  // to 78.
  EXPECT_EQ(own->SortingOrder(), 75);
  EXPECT_EQ(leaves->SortingOrder(), 78);
}

TEST_F(OrderModifierTest, FollowsTheObjectEveryFrameOnlyWhenAsked) {
  auto o = Standing("Card", 5);
  auto own = Sprite(o, 0);
  auto modifier = Modifier(o);
  RunFrames(1);
  EXPECT_EQ(own->SortingOrder(), 50);
  // The bottom edge is now at 0, which is worth 100, yet the order stays 50 until the flag is set.
  o->transform()->SetPosition({0, 0.5f, 0});
  RunFrames(1);
  EXPECT_EQ(own->SortingOrder(), 50);
  modifier->UpdateSortingLayerOnUpdate = true;
  RunFrames(1);
  EXPECT_EQ(own->SortingOrder(), 100);
}

TEST_F(OrderModifierTest, WithoutItsOwnSpriteTheChildrenKeepTheirOrdersUnderRepeats) {
  auto o = Standing("Group", 5);
  auto child = GameObject::Create("Face");
  child->transform()->SetParent(o->transform());
  auto face = Sprite(child, 3);
  auto modifier = Modifier(o);
  modifier->UpdateSortingLayerOnUpdate = true;
  RunFrames(5);
  // An edge at 5 gives 50, plus the face's own 3. Adding 50 again on each of the five frames would
  // end at 253, so every update has to start from the original order.
  EXPECT_EQ(face->SortingOrder(), 53);
}

TEST_F(OrderModifierTest, ABandOfNoHeightIsRefusedNamingTheObject) {
  auto o = Standing("Flat", 5);
  auto own = Sprite(o, 7);
  auto modifier = o->AddComponent<OrderModifier>();
  // Equal limits leave no height to scale by. The sprite keeps its 7, and three frames of updates
  // may warn only once.
  modifier->MinY = modifier->MaxY = 3;
  modifier->UpdateSortingLayerOnUpdate = true;
  RunFrames(3);
  EXPECT_EQ(own->SortingOrder(), 7);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings.front().find("Flat"), std::string::npos) << warnings.front();
}

}  // namespace
