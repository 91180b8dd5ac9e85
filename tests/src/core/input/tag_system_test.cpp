/*
 * Registers and destroys 5000 tagged copies beside one living object, to check that the tag
 * registry drops dead entries instead of growing with each copy, and still finds the living one.
 */
#include "src/core/input/tag_system.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "src/core/input/taggable.hpp"
#include "support/engine_fixture.hpp"

namespace {

class TagSystemTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The registry is reached statically and outlives a test, so entries left here would show up
    // in the next test's lookups.
    TagSystem::AllTaggedGameObjects().clear();
    EngineTest::TearDown();
  }
};

TEST_F(TagSystemTest, TaggedCopiesThatComeAndGoKeepTheRegistryNearTheLiveCount) {
  auto keeper = engine::GameObject::Create("Keeper");
  keeper->AddComponent<Taggable>()->Tags = {"churnTag"};
  TagSystem::AddGameobjectTags(*keeper->GetComponent<Taggable>());
  for (int i = 0; i < 5000; ++i) {
    auto copy = engine::GameObject::Create("Copy");
    auto taggable = copy->AddComponent<Taggable>();
    taggable->Tags = {"churnTag"};
    TagSystem::AddGameobjectTags(*taggable);
    engine::Destroy(copy);
    RunFrames(1);
  }
  // A few dead entries may linger, 5000 may not.
  EXPECT_LT(TagSystem::AllTaggedGameObjects()["churnTag"].size(), 10u);
  const auto found = TagSystem::FindObjectsWithTag("churnTag");
  ASSERT_TRUE(found.has_value());
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ((*found)[0], keeper) << "the live object stays registered";
}

}  // namespace
