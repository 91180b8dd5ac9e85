// A gap of the scenery strip takes in its scene objects only when they have drifted off one
// side of the screen and its own place waits off the other, nearer the screen than they are;
// anything else would show them jumping, or throw them back and forth between two gaps.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider_2d.hpp"
#include "panorama_fixture.hpp"
#include "src/scenes/panorama/scenery_gap.hpp"

namespace {

class SceneryGapTest : public panorama_test::PanoramaTest {
 protected:
  float HalfScreen() const { return camera->ViewportToWorldPoint({1, 1, 0}).x; }

  std::shared_ptr<engine::GameObject> MakeTenant(const std::string& name, float x) {
    auto o = engine::GameObject::Create(name);
    o->transform()->SetPosition({x, 0.4f, 0});
    o->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    return o;
  }
  std::shared_ptr<SceneryGap> MakeGap(float x) {
    auto gap = Make<SceneryGap>("HidingPlacesGap (main)", {x, 0, 0});
    gap->Tenants = {"DogHouse", "Bush"};
    gap->FirstOffset = -0.5f;
    gap->Spacing = 3;
    return gap;
  }
};

TEST_F(SceneryGapTest, TakesItsTenantsOnlyWhenTheyAreGoneOffOneSideAndItWaitsOffTheOther) {
  struct Case {
    const char* what;
    float tenantFromEdge;  // the dog house's place, from the screen's edge outwards (negative: inside)
    float gapFromEdge;     // the gap's place, from the other edge outwards
    bool leftToRight;      // the tenants gone off the left, the gap off the right
    bool moves;
  };
  const Case cases[] = {
      {"drifted off the left, the gap waits right and nearer", 6, 3, true, true},
      {"dragged off the right, the gap waits left and nearer", 9, 3, false, true},
      {"the gap farther off than the tenants", 2, 6, true, false},
      {"the tenants still in sight", -4, 3, true, false},
      {"the gap's place already in sight", 6, -2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float half = HalfScreen();
    const float side = c.leftToRight ? 1 : -1;
    // The dog house is the tenant nearer the screen on its side; the bush beside it.
    const float dogHouseX = -side * (half + 1 + c.tenantFromEdge);
    const auto dogHouse = MakeTenant("DogHouse", dogHouseX);
    const auto bush = MakeTenant("Bush", dogHouseX - side * 3);
    const float gapX = side * (half + 1.5f + c.gapFromEdge);
    const auto gap = MakeGap(gapX);
    RunFrames(2);
    if (c.moves) {
      EXPECT_FLOAT_EQ(dogHouse->transform()->Position().x, gapX - 0.5f);
      EXPECT_FLOAT_EQ(bush->transform()->Position().x, gapX + 2.5f);
      EXPECT_FLOAT_EQ(bush->transform()->Position().y, 0.4f) << "only along the strip";
    } else {
      EXPECT_FLOAT_EQ(dogHouse->transform()->Position().x, dogHouseX);
    }
    for (const auto& o : {dogHouse, bush, gap->gameObject()}) engine::Destroy(o);
    RunFrames(1);
  }
}

TEST_F(SceneryGapTest, TwoGapsOffEitherSideDoNotThrowATenantBackAndForth) {
  const float half = HalfScreen();
  const auto dogHouse = MakeTenant("DogHouse", -(half + 8));
  MakeGap(half + 6);
  MakeGap(-(half + 7.5f));  // the gap it drifted off in, updated after the other
  RunFrames(2);
  EXPECT_FLOAT_EQ(dogHouse->transform()->Position().x, half + 5.5f);
  RunFrames(3);
  EXPECT_FLOAT_EQ(dogHouse->transform()->Position().x, half + 5.5f);
}

TEST_F(SceneryGapTest, AMissingTenantIsNamedOnceAndTheOthersStillMove) {
  const float half = HalfScreen();
  const auto dogHouse = MakeTenant("DogHouse", -(half + 6));
  MakeGap(half + 3);
  RunFrames(3);
  EXPECT_FLOAT_EQ(dogHouse->transform()->Position().x, half + 2.5f);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Bush"), std::string::npos) << warnings[0];
}

}  // namespace
