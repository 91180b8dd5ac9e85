// The parade: one vehicle on the road, copied from the shuffled templates in turn and replaced
// when it reaches the end of the road.
#include "src/scenes/vehicles/vehicles_dispatcher.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/physics/collision_2d.hpp"
#include "src/core/util/list_helper.hpp"
#include "vehicles_fixture.hpp"

namespace vehicles_test {
namespace {

// Drives the dispatcher with collisions made by hand instead of physics, so a test decides which
// part arrives and when.
class VehiclesDispatcherTest : public VehiclesTest {
 protected:
  // Templates with a body and a wheel, each a collider of its own.
  std::shared_ptr<VehiclesDispatcher> MakeParade(const std::vector<std::string>& names) {
    nlohmann::json templates = nlohmann::json::array();
    for (const auto& name : names)
      templates.push_back(
          {{"name", name},
           {"components", {{{"type", "BoxCollider2D"}, {"IsTrigger", true}}}},
           {"children", {{{"name", "Wheel"}, {"components", {{{"type", "CircleCollider2D"}, {"IsTrigger", true}}}}}}}});
    std::vector<std::shared_ptr<engine::GameObject>> made;
    // The templates are read but not instantiated, so what is on the road has to be a copy the
    // dispatcher made.
    for (const auto& t : templates) made.push_back(engine::SceneBuilder::ReadJson(t, "template.json").front());
    auto road = engine::GameObject::Create("Parade");
    auto dispatcher = road->AddComponent<VehiclesDispatcher>();
    // The list must be filled before the first frame runs, as that frame puts the first vehicle on
    // the road.
    dispatcher->VehicleControllers = made;
    RunFrames(1);
    return dispatcher;
  }
  // Null when the road is empty, since the dispatcher's reference is locked afresh on each call.
  static std::shared_ptr<engine::GameObject> OnRoad(const VehiclesDispatcher& d) { return d.Instantiated.Lock(); }
  // The collider is looked up on the given object itself, so passing the wheel reports the wheel's
  // circle and not the body's box.
  static void Arrive(VehiclesDispatcher& d, const std::shared_ptr<engine::GameObject>& part) {
    engine::Collision2D collision;
    collision.collider = part->GetComponent<engine::Collider2D>();
    d.OnCollisionEnter2D(collision);
  }
  // A copy is named after its template plus a number, so cutting at the first digit turns "Taxi3"
  // into "Taxi". Template names must therefore hold no digits.
  static std::string TemplateOf(const std::string& copyName) {
    return copyName.substr(0, copyName.find_first_of("0123456789"));
  }
};

TEST_F(VehiclesDispatcherTest, RunsThroughTheShuffledTemplatesOneCopyAtATimeAgainAndAgain) {
  // The seed makes the shuffle repeatable; the checks below hold for whatever order it gives.
  ListHelper::Seed(7);
  auto parade = MakeParade({"Car", "Taxi", "Truck", "Bus", "Jeep"});
  std::vector<std::string> seen;
  std::set<std::int32_t> live;
  // Ten arrivals go twice through the five templates, so copy i and copy i + 5 can be compared.
  for (int i = 0; i < 10; ++i) {
    auto copy = OnRoad(*parade);
    ASSERT_TRUE(copy);
    seen.push_back(copy->Name());
    EXPECT_EQ(copy->transform()->Position(), (engine::Vector3{-15.91f, 3.24f, 0}));
    EXPECT_EQ(copy->transform()->Parent(), parade->transform());
    Arrive(*parade, copy);
    // The replaced vehicle gets a frame to leave the parent before the children are counted.
    RunFrames(1);
    EXPECT_EQ(parade->transform()->ChildCount(), 1) << "one vehicle on the road";
  }
  std::set<std::string> firstRound;
  for (int i = 0; i < 5; ++i) {
    // The number left after the template name is the position in the whole run: the fourth copy
    // ends in 3 whichever template it came from.
    EXPECT_EQ(seen[i].substr(TemplateOf(seen[i]).size()), std::to_string(i)) << "one counter for all templates";
    firstRound.insert(TemplateOf(seen[i]));
    EXPECT_EQ(TemplateOf(seen[i]), TemplateOf(seen[i + 5])) << "the shuffled order holds for the scene";
  }
  EXPECT_EQ(firstRound.size(), 5u);
}

TEST_F(VehiclesDispatcherTest, EveryPartOfTheVehicleArrivingInOneStepReplacesItOnce) {
  auto parade = MakeParade({"Car", "Taxi", "Truck"});
  auto first = OnRoad(*parade);
  const int index = parade->currentIndex;
  Arrive(*parade, first);
  auto second = OnRoad(*parade);
  // The first vehicle is still held here, so its wheel can report a late hit. The dispatcher must
  // notice that the wheel's owner is no longer the one on the road.
  Arrive(*parade, first->transform()->Find("Wheel")->gameObject());  // the old car's wheel, same step
  EXPECT_EQ(OnRoad(*parade), second);
  EXPECT_EQ(parade->currentIndex, (index + 1) % 3) << "no template skipped";
  // One copy was made at the start and one by the first arrival; a third would mean the late wheel
  // counted.
  EXPECT_EQ(parade->instantiatedNo, 2);
}

TEST_F(VehiclesDispatcherTest, SomethingElseHittingTheEndOfTheRoadReplacesNothing) {
  auto parade = MakeParade({"Car", "Taxi"});
  auto onRoad = OnRoad(*parade);
  auto stray = engine::GameObject::Create("Ball");
  stray->AddComponent<engine::CircleCollider2D>();
  Arrive(*parade, stray);
  EXPECT_EQ(OnRoad(*parade), onRoad);
  // The hit is on a child's collider, so the dispatcher has to match the part to the vehicle above
  // it, not just compare objects.
  Arrive(*parade, onRoad->transform()->Find("Wheel")->gameObject());
  EXPECT_NE(OnRoad(*parade), onRoad) << "a wheel of the vehicle on the road counts";
}

TEST_F(VehiclesDispatcherTest, StepsBackAndForthAroundTheEndsOfTheList) {
  auto parade = MakeParade({"Car", "Taxi", "Truck"});
  // Set by hand so the step back starts at the first entry and must wrap from 0 to 2, and the step
  // forward from 2 to 0.
  parade->currentIndex = 0;
  parade->InstaniatePrev();
  EXPECT_EQ(parade->currentIndex, 2);
  parade->InstaniateNext();
  EXPECT_EQ(parade->currentIndex, 0);
}

TEST_F(VehiclesDispatcherTest, AnEmptyParadeWarnsAndKeepsTheRoadEmpty) {
  auto parade = MakeParade({});
  EXPECT_FALSE(OnRoad(*parade));
  EXPECT_TRUE(Logged("no vehicles"));
  // Stepping on with no templates must also do nothing, as there is no entry an index could point
  // to.
  parade->InstaniateNext();
  EXPECT_FALSE(OnRoad(*parade));
}

}  // namespace
}  // namespace vehicles_test
