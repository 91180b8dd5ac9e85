/*
 * Checks objects that react to touches and contacts: a spawner that copies at a tap, an object
 * whose lifetime a touch renews, and an area that destroys what carries a matching tag. Touches
 * are given in world points turned into pixels and reach objects through their 2D colliders, so
 * each object under test needs one. Lifetimes and movement advance only as frames are run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/physics/physics.hpp"
#include "spawners_fixture.hpp"
#include "src/core/input/taggable.hpp"
#include "src/core/spawners/bound_destroyer.hpp"
#include "src/core/spawners/destroyable.hpp"
#include "src/core/spawners/on_touch_objects_dispatcher.hpp"

namespace {

using engine::InputEvent;
using spawners_test::Plain;

class TouchSpawnAndLeaveTest : public spawners_test::SpawnersTest {
 protected:
  // Makes an object with component C and a square collider centred on it; side is the full width,
  // so 4 reaches 2 units each way.
  template <class C>
  std::shared_ptr<C> Tappable(const std::string& name, engine::Vector3 at, float side) {
    auto c = Make<C>(name, at);
    c->gameObject()->template AddComponent<engine::BoxCollider2D>()->SetSize({side, side});
    return c;
  }
};

TEST_F(TouchSpawnAndLeaveTest, ATapOnTheSpawnerMakesACopyWhereTheTapBeganAndADragNone) {
  auto spawner = Tappable<OnTouchObjectsDispatcher>("Meadow", {0, 0, 2}, 4);
  spawner->Objects = Templates({Plain("Flower")});
  Tap({1, 1, 0});
  const auto& copies = spawner->transform()->Children();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->Name(), "Flower0");
  const auto p = copies[0]->transform()->Position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  EXPECT_EQ(p.z, 2) << "at the spawner's depth, not on the camera's plane where nothing shows";

  Finger(InputEvent::Kind::FingerDown, Pixels({-1, 0, 0}));
  // Six steps of 0.2 go from -1 to 0.2, all inside the collider, so it is the movement that rules
  // out a copy and not leaving the spawner.
  for (int i = 1; i <= 6; ++i) Finger(InputEvent::Kind::FingerMove, Pixels({-1 + 0.2f * i, 0, 0}));
  Finger(InputEvent::Kind::FingerUp, Pixels({0.2f, 0, 0}));
  Tap({5, 3, 0});  // beside it
  EXPECT_EQ(spawner->transform()->Children().size(), 1u);
}

TEST_F(TouchSpawnAndLeaveTest, ALifetimeRunsOutUnlessATouchStartingOnTheObjectRenewsIt) {
  auto renewed = Tappable<Destroyable>("Renewed", {-3, 0, 0}, 1);
  auto passedOver = Tappable<Destroyable>("PassedOver", {3, 0, 0}, 1);
  auto forever = Tappable<Destroyable>("Forever", {0, 3, 0}, 1);
  renewed->TimeToDestroyInSec = passedOver->TimeToDestroyInSec = 1;
  RunFrames(30);
  // Down on the first at 0.5 s, held 0.8 s, lifted there: renewed at both ends.
  Finger(InputEvent::Kind::FingerDown, Pixels({-3, 0, 0}));
  // Another finger starts beside the second one and ends on it: no renewal.
  Finger(InputEvent::Kind::FingerDown, Pixels({3, 2, 0}), 4);
  Finger(InputEvent::Kind::FingerMove, Pixels({3, 0, 0}), 4);
  Finger(InputEvent::Kind::FingerUp, Pixels({3, 0, 0}), 4);
  RunFrames(45);
  Finger(InputEvent::Kind::FingerUp, Pixels({-3, 0, 0}));
  EXPECT_TRUE(passedOver->IsDestroyed()) << "gone 1 s after the start";
  // Fifty frames after the lift are within the renewed second, and 65 are past it. Renewed only by
  // the press, the object would have ended at about 1.5 s, before this check, so the lift must
  // count too.
  RunFrames(50);
  EXPECT_FALSE(renewed->IsDestroyed()) << "a full second again from the lift";
  RunFrames(15);
  EXPECT_TRUE(renewed->IsDestroyed());
  RunFrames(600);
  EXPECT_FALSE(forever->IsDestroyed()) << "no lifetime, no end";
}

TEST_F(TouchSpawnAndLeaveTest, TheBoundDestroysOnlyObjectsCarryingOneOfItsTags) {
  std::vector<std::string> infos;
  const int hook = engine::Log::AddHook([&](const std::string& text, const std::string&, engine::LogKind kind) {
    if (kind == engine::LogKind::Info && text.starts_with("Destroy ")) infos.push_back(text);
  });
  auto bound = Make<BoundDestroyer>("Bound", {4, 0, 0});
  bound->TagsToDestroy = {"destroyOnBound", "leaves"};
  auto area = bound->gameObject()->AddComponent<engine::BoxCollider2D>();
  area->SetSize({1, 20});
  area->SetIsTrigger(true);
  auto drifter = [&](const std::string& name, engine::Vector3 at, std::vector<std::string> tags) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<Taggable>()->Tags = std::move(tags);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({4, 0});
    return go;
  };
  const auto balloon = drifter("Balloon", {1, 0, 0}, {"destroyOnBound"});
  const auto leaf = drifter("Leaf", {0, 2, 0}, {"other", "leaves"});
  // This tag starts with the whole of destroyOnBound, so a prefix comparison would wrongly destroy
  // the stone.
  const auto stone = drifter("Stone", {0, -2, 0}, {"destroyOnBoundary"});
  // In 1.5 s at speed 4 each drifter would cover 6 units. The area starts at x 3.5, so the
  // balloon's edge needs 2.25 units and the leaf's 3.25, which fixes the order of the log lines.
  // The stone crosses the area completely.
  RunFrames(90);
  EXPECT_TRUE(balloon->IsDestroyed());
  EXPECT_TRUE(leaf->IsDestroyed());
  EXPECT_FALSE(stone->IsDestroyed()) << "a tag only beginning like one of its tags is not one";
  EXPECT_EQ(infos, (std::vector<std::string>{"Destroy Balloon", "Destroy Leaf"}));
  // The hook writes to the local infos by reference, so it must not outlive this test.
  engine::Log::RemoveHook(hook);
}

}  // namespace
