/*
 * Checks when and where chicks are sent: a SmallChickDispatcher shares an object with an
 * ObjectsDispatcher, and that object's children are the chicks in play. The tests step the clock
 * to either side of ten seconds and watch InstantiatedCount. The main camera and screen size are
 * set up before the dispatcher is added, since the starting place follows from the visible width.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "src/core/spawners/objects_dispatcher.hpp"
#include "src/scenes/critters/small_chick_dispatcher.hpp"
#include "support/engine_fixture.hpp"

namespace {

// A 16:9 camera of half-height 5, so the visible width is 17.78 and a chick comes at x 10.67.
class SmallChickDispatcherTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::SetScreenSize(1280, 720);
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
    chickTemplate = engine::GameObject::Create("Chick");
    chickTemplate->SetActive(false);
    spawner = engine::GameObject::Create("Chicks");
    objects = spawner->AddComponent<ObjectsDispatcher>();
    objects->Objects = {chickTemplate};
    objects->MaxObjectsCount = 1;
    spawner->AddComponent<SmallChickDispatcher>();
  }
  std::shared_ptr<engine::GameObject> Chick() const {
    const auto& children = spawner->transform()->Children();
    return children.empty() ? nullptr : children.back();
  }
  // At 60 frames a second 9.8 s is 588 frames and 0.4 s is 24, so the two together, 10.2 s,
  // straddle the ten-second mark.
  void RunSeconds(double s) { RunFrames(static_cast<int>(s * 60)); }

  std::shared_ptr<engine::GameObject> chickTemplate, spawner;
  std::shared_ptr<ObjectsDispatcher> objects;
};

TEST_F(SmallChickDispatcherTest, ANewChickComesTenSecondsAfterTheLastIsGone) {
  RunSeconds(9.8);
  EXPECT_EQ(objects->InstantiatedCount(), 0);
  RunSeconds(0.4);
  ASSERT_EQ(objects->InstantiatedCount(), 1);
  auto first = Chick();
  EXPECT_EQ(first->Name(), "Chick");
  // 0.6 of the width 17.78 gives 10.67, which is 1.78 beyond the right edge at 8.89; y -4.5 is
  // half a unit above the bottom edge.
  EXPECT_NEAR(first->transform()->Position().x, 0.6f * 2 * 5 * 1280.0f / 720.0f, 1e-3f);
  EXPECT_NEAR(first->transform()->Position().y, -4.5f, 1e-5f);

  RunSeconds(30);
  EXPECT_EQ(objects->InstantiatedCount(), 1) << "no timer while a chick lives";
  engine::Destroy(first);
  // The wait starts at the removal, so the 30 seconds the chick lived count for nothing.
  RunSeconds(9.8);
  EXPECT_EQ(objects->InstantiatedCount(), 0);
  RunSeconds(0.4);
  EXPECT_EQ(objects->InstantiatedCount(), 1);
}

TEST_F(SmallChickDispatcherTest, EveryChickIsCalledLikeItsTemplateWhateverItsNumber) {
  // Twelve rounds take a running number into two digits, whether it counts from 0 or 1.
  for (int i = 0; i < 12; ++i) {
    RunSeconds(10.2);
    ASSERT_EQ(objects->InstantiatedCount(), 1) << "chick " << i;
    EXPECT_EQ(Chick()->Name(), "Chick") << "chick " << i;
    engine::Destroy(Chick());
    RunFrames(1);
  }
}

TEST_F(SmallChickDispatcherTest, WithoutAnObjectsDispatcherItSendsNothing) {
  auto lone = engine::GameObject::Create("Lone");
  lone->AddComponent<SmallChickDispatcher>();
  RunSeconds(11);
  EXPECT_TRUE(lone->transform()->Children().empty());
  EXPECT_TRUE(logged.empty()) << testing::PrintToString(logged);
}

}  // namespace
