/*
 * Checks which template a spawner copies next, how the copy is named, where it stands, and when an
 * older copy must leave first. Each test gives the fixture's one spawner templates built from
 * JSON, then calls it. A spawn call returns a task, which is complete at once unless a copy has to
 * leave, and then finishes only as frames are run. The parameterized part at the end covers setups
 * that can spawn nothing.
 */
#include "src/core/spawners/objects_dispatcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "spawners_fixture.hpp"

namespace {

using spawners_test::LeavesSlowly;
using spawners_test::Plain;

class ObjectsDispatcherTest : public spawners_test::SpawnersTest {
 protected:
  void SetUp() override {
    SpawnersTest::SetUp();
    spawner = Make<ObjectsDispatcher>("Spawner");
  }
  // Fits only calls that need no frames to finish, since a waiting one fails the check here. The
  // result is null when the spawner refuses, so NamesOf, which dereferences it, needs a spawner
  // that can copy.
  std::shared_ptr<engine::GameObject> Next(engine::Vector3 at = {}) {
    auto task = spawner->InstaniateNext(at);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  std::vector<std::string> NamesOf(int calls) {
    std::vector<std::string> names;
    for (int i = 0; i < calls; ++i) names.push_back(Next()->Name());
    return names;
  }

  std::shared_ptr<ObjectsDispatcher> spawner;
};

TEST_F(ObjectsDispatcherTest, CopiesTheTemplatesInACycleNamedWithARunningNumber) {
  spawner->Objects = Templates({Plain("A"), Plain("B"), Plain("C")});
  spawner->MaxObjectsCount = 10;
  // From 0 the index goes 1, 2, 0, 1, 2, while the number counts copies of all templates together.
  // The backward step below moves the index from 2 to 1.
  EXPECT_EQ(NamesOf(5), (std::vector<std::string>{"B0", "C1", "A2", "B3", "C4"}))
      << "the index moves before the copy, so a fresh spawner starts at the second template";
  auto prev = spawner->InstaniatePrev({});
  EXPECT_EQ(prev.Result()->Name(), "B5") << "back from C, the number still grows";
}

TEST_F(ObjectsDispatcherTest, ABackwardStepOnAFreshSpawnerWrapsToTheLastTemplate) {
  spawner->Objects = Templates({Plain("A"), Plain("B"), Plain("C")});
  auto copy = spawner->InstaniatePrev({});
  EXPECT_EQ(copy.Result()->Name(), "C0");
}

TEST_F(ObjectsDispatcherTest, OneTemplateIsCopiedEveryTime) {
  spawner->Objects = Templates({Plain("A")});
  EXPECT_EQ(NamesOf(3), (std::vector<std::string>{"A0", "A1", "A2"}));
}

TEST_F(ObjectsDispatcherTest, CopiesStandAtThePointUnderTheSpawnerAGivenParentOrTheSceneTop) {
  spawner->Objects = Templates({Plain("A")});
  // Away from the origin, so that world and local points differ: taken as local, the point would
  // land at (11, 2, 3).
  spawner->transform()->SetPosition({10, 0, 0});
  const auto other = engine::GameObject::Create("Other");

  auto underSpawner = spawner->InstaniateNext({1, 2, 3});
  EXPECT_EQ(underSpawner.Result()->transform()->Parent(), spawner->transform());
  EXPECT_EQ(underSpawner.Result()->transform()->Position(), (engine::Vector3{1, 2, 3})) << "a world point";
  auto underOther = spawner->InstaniateNext({}, other->transform());
  EXPECT_EQ(underOther.Result()->transform()->Parent(), other->transform());
  auto atTop = spawner->InstaniateNext({}, other->transform(), true);
  EXPECT_EQ(atTop.Result()->transform()->Parent(), nullptr);
}

TEST_F(ObjectsDispatcherTest, PastTheBoundTheOldestCopyIsAskedToLeaveAndTheCallWaitsForIt) {
  spawner->Objects = Templates({{{"name", "Duck"}, {"components", {{{"type", "LeavesSlowly"}, {"Frames", 3}}}}}});
  std::vector<std::shared_ptr<engine::GameObject>> copies;
  // These five fill the spawner's default bound, so the sixth call is the first that has to wait.
  for (int i = 0; i < 5; ++i) copies.push_back(Next());

  auto sixth = spawner->InstaniateNext({});
  EXPECT_FALSE(sixth.IsCompleted()) << "waits for the oldest one to leave";
  EXPECT_TRUE(copies[0]->GetComponent<LeavesSlowly>()->DestroyInProgress());
  EXPECT_FALSE(copies[1]->GetComponent<LeavesSlowly>()->DestroyInProgress());

  auto seventh = spawner->InstaniateNext({});
  EXPECT_TRUE(copies[1]->GetComponent<LeavesSlowly>()->DestroyInProgress())
      << "one already leaving is not chosen twice";

  // Leaving takes three frames; the others let the objects go and the waiting calls resume. Copies
  // 2 to 4 with the sixth and seventh make the five counted below.
  RunFrames(5);
  ASSERT_TRUE(sixth.IsCompleted());
  EXPECT_EQ(sixth.Result()->Name(), "Duck5");
  EXPECT_TRUE(copies[0]->IsDestroyed());
  EXPECT_TRUE(copies[1]->IsDestroyed());
  EXPECT_FALSE(copies[2]->IsDestroyed());
  EXPECT_EQ(spawner->InstantiatedCount(), 5);
}

TEST_F(ObjectsDispatcherTest, CopiesThatCannotLeaveByThemselvesAreNeverDismissed) {
  spawner->Objects = Templates({Plain("Rock")});
  spawner->MaxObjectsCount = 2;
  // A plain copy has no IDestroyable to ask, so the bound of two gives way: all four calls
  // complete at once and all four copies stay.
  const auto copies = std::vector{Next(), Next(), Next(), Next()};
  EXPECT_EQ(spawner->InstantiatedCount(), 4);
  engine::Destroy(copies[1]);
  RunFrames(1);
  EXPECT_EQ(spawner->InstantiatedCount(), 3) << "counts only the copies that still exist";
  EXPECT_EQ(spawner->IntantiatedLast().Lock(), copies[3]);
}

TEST_F(ObjectsDispatcherTest, DestroyAllAsksEveryLiveCopyToLeave) {
  spawner->Objects =
      Templates({{{"name", "Duck"}, {"components", {{{"type", "LeavesSlowly"}, {"Frames", 1}}}}}, Plain("Rock")});
  // The first call takes the second template, so these are Rock, Duck, Rock: copies with and
  // without a leaving of their own.
  const auto copies = std::vector{Next(), Next(), Next()};
  spawner->DestroyAllInstantiated();
  RunFrames(3);
  for (const auto& copy : copies) EXPECT_TRUE(copy->IsDestroyed()) << copy->Name();
  EXPECT_EQ(spawner->InstantiatedCount(), 0);
}

TEST_F(ObjectsDispatcherTest, PlaysItsSoundAtEveryCopy) {
  spawner->Objects = Templates({Plain("A")});
  spawner->SoundOnDispatch = engine::AudioClip::LoadAsset("audio/boing");
  ASSERT_TRUE(spawner->SoundOnDispatch);
  Next();
  Next();
  const auto sounds = TraceOf("sound_played");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["clip"], "audio/boing");
  EXPECT_EQ(sounds[0]["volume"], 1.0);
}

// One setup that cannot spawn. The name becomes the test's suffix, so it must be unique and
// alphanumeric, and the warning is only a part of the expected text. Set templateFileMissing only
// with at least one object, because the test overwrites Objects[0].
struct ThinData {
  const char* name;
  std::vector<nlohmann::json> objects;
  bool templateFileMissing;
  int maxObjectsCount;
  const char* warning;
};

class ThinDataTest : public ObjectsDispatcherTest, public ::testing::WithParamInterface<ThinData> {};

TEST_P(ThinDataTest, SpawnsNothingWithOneWarningNamingTheSpawner) {
  const auto& c = GetParam();
  spawner->Objects = Templates(c.objects);
  if (c.templateFileMissing) spawner->Objects[0] = nullptr;
  spawner->MaxObjectsCount = c.maxObjectsCount;
  // Four forward calls and one backward make five refusals, for which a single warning is
  // expected.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Next(), nullptr);
  auto prev = spawner->InstaniatePrev({});
  EXPECT_EQ(prev.Result(), nullptr);
  ASSERT_EQ(warnings.size(), 1u) << "once, not at every call";
  EXPECT_NE(warnings[0].find("'Spawner'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
  EXPECT_EQ(spawner->InstantiatedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinDataTest,
                         ::testing::Values(ThinData{"NoTemplates", {}, false, 5, "no templates"},
                                           ThinData{"MissingTemplate", {Plain("A")}, true, 5, "template 0 is missing"},
                                           ThinData{
                                               "NoRoomAtAll", {Plain("A")}, false, 0, "MaxObjectsCount 0 is below 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
