/*
 * Checks spawners that work over time: one lays out a row of copies with a delay between them,
 * another drops a copy at a free point whenever its countdown runs out, and presets retune the
 * second. Time passes only through RunMs and RunFrames, so a test starts the work, runs frames and
 * then looks at the spawner's children. The row reports its end through the task that Dispatch
 * returns, while the countdown is read from Timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "spawners_fixture.hpp"
#include "src/core/spawners/multi_objects_dispatcher.hpp"
#include "src/core/spawners/time_objects_config_applier.hpp"
#include "src/core/spawners/time_objects_dispatcher.hpp"

namespace {

using spawners_test::Plain;

class TimedSpawnersTest : public spawners_test::SpawnersTest {
 protected:
  static std::vector<std::shared_ptr<engine::GameObject>> Children(const engine::Component& spawner) {
    return spawner.transform()->Children();
  }
  // Assumes 60 frames a second and rounds down: 150 ms is 9 frames, and anything below 17 ms runs
  // none.
  void RunMs(int ms) { RunFrames(ms * 60 / 1000); }
};

TEST_F(TimedSpawnersTest, ARowStandsEvenlyFromEdgeToEdgeAtTheBoxBottomOneEveryDelay) {
  auto row = Make<MultiObjectsDispatcher>("Row");
  row->Objects = Templates({Plain("Balloon")});
  row->MaxObjectsCount = 10;
  row->BoundsToDispatch = engine::Bounds::FromMinMax({-4, 1, -1}, {4, 2, 1});
  auto dispatch = row->Dispatch();
  EXPECT_EQ(Children(*row).size(), 1u) << "the first copy comes at once";
  RunMs(150);
  EXPECT_EQ(Children(*row).size(), 1u);
  RunMs(100);
  EXPECT_EQ(Children(*row).size(), 2u) << "the next one 200 ms later";
  // Copies come at 0, 200, 400, 600 and 800 ms and the last delay ends at 1000; this run reaches
  // 1250.
  RunMs(1000);
  ASSERT_TRUE(dispatch.IsCompleted()) << "the delay follows the last copy too";
  const auto copies = Children(*row);
  ASSERT_EQ(copies.size(), 5u);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const auto p = copies[i]->transform()->Position();
    // The box is 8 wide and five copies leave four gaps, so the step is 2: -4, -2, 0, 2, 4.
    EXPECT_FLOAT_EQ(p.x, -4.0f + 2.0f * static_cast<float>(i));
    EXPECT_GE(p.y, 1.0f);
    EXPECT_LE(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -1.0f);
  }
}

TEST_F(TimedSpawnersTest, ARowOfOneStandsAtTheBoxCentreAndARowOfNoneWarnsOnce) {
  auto row = Make<MultiObjectsDispatcher>("Row");
  row->Objects = Templates({Plain("Balloon")});
  row->BoundsToDispatch = engine::Bounds::FromMinMax({-4, 1, 0}, {4, 3, 0});
  // One copy has no gaps to share the width, so the usual step, width over count minus one, would
  // divide by zero. The centre of this box is (0, 2, 0).
  row->ElementsNo = 1;
  row->Dispatch().Forget();
  ASSERT_EQ(Children(*row).size(), 1u);
  EXPECT_EQ(Children(*row)[0]->transform()->Position(), (engine::Vector3{0, 2, 0}));
  EXPECT_TRUE(warnings.empty());

  // Both counts ask for nothing, so each task is complete at once, and the second must not repeat
  // the first one's warning.
  for (const int none : {0, -3}) {
    row->ElementsNo = none;
    auto dispatch = row->Dispatch();
    EXPECT_TRUE(dispatch.IsCompleted());
  }
  RunMs(500);
  EXPECT_EQ(Children(*row).size(), 1u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'Row'"), std::string::npos) << warnings[0];
}

TEST_F(TimedSpawnersTest, ARowWhoseSpawnerGoesEndsQuietly) {
  auto row = Make<MultiObjectsDispatcher>("Row");
  row->Objects = Templates({Plain("Balloon")});
  row->BoundsToDispatch = engine::Bounds::FromMinMax({-4, 0, 0}, {4, 0, 0});
  auto dispatch = row->Dispatch();
  // Stops the row midway, after the copies at 0 and 200 ms, so its task is still waiting when the
  // spawner goes.
  RunMs(300);
  engine::Destroy(row->gameObject());
  RunMs(1500);
  ASSERT_TRUE(dispatch.IsCompleted());
  EXPECT_FALSE(dispatch.IsFaulted());
  // The streamed front() is evaluated only when the check fails, which means that logged has an
  // element.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(TimedSpawnersTest, TheTimerSpawnerWaitsItsIntervalAndOnlyUsesAFreePoint) {
  auto timed = Make<TimeObjectsDispatcher>("Timed");
  timed->Objects = Templates({Plain("Cloud")});
  timed->DispatchFrequencyInSecond = 1;
  timed->BoundsToDispatch = engine::Bounds::FromMinMax({-0.1f, -0.1f, 0}, {0.1f, 0.1f, 0});
  // Points in the box are at most about 0.28 apart, well under 1, so one copy blocks the whole
  // box.
  timed->MinLengthBetweenInstances = 1;  // the first copy is near every point of the box
  RunMs(900);
  EXPECT_TRUE(Children(*timed).empty());
  RunMs(200);
  ASSERT_EQ(Children(*timed).size(), 1u) << "one interval after the start";
  const auto first = Children(*timed)[0];
  RunMs(3000);
  EXPECT_EQ(Children(*timed).size(), 1u) << "no free point while the first copy stays";
  EXPECT_LE(timed->Timer(), 0) << "it keeps looking every frame";

  engine::Destroy(first);
  RunFrames(1);  // gone at the end of this frame
  RunFrames(1);
  ASSERT_EQ(Children(*timed).size(), 1u) << "the frame after it has gone";
  // Number 1 follows 0 directly: the frames spent looking in vain used up no numbers.
  EXPECT_EQ(Children(*timed)[0]->Name(), "Cloud1");
  EXPECT_FLOAT_EQ(timed->Timer(), 1.0f);
}

TEST_F(TimedSpawnersTest, PresetsFromTheSceneFileTuneTheTimerSpawnerNormalFirst) {
  auto roots = engine::SceneBuilder::ReadJson(nlohmann::json::parse(R"({"objects": [{"name": "Clouds", "components": [
      {"type": "TimeObjectsDispatcher", "DispatchFrequencyInSecond": 30, "MinLengthBetweenInstances": 0.5,
       "BoundsToDispatch": {"center": [0, 3, 0], "extents": [5, 1, 0]}},
      {"type": "TimeObjectsConfigApplier", "Configs": [
        {"Name": "Normal", "DispatchFrequencyInSecond": 10, "MinLengthBetweenInstances": 2,
         "BoundsToDispatch": {"center": [1, 2, 3], "extents": [4, 5, 6]}},
        {"Name": "Fast", "DispatchFrequencyInSecond": 2, "MinLengthBetweenInstances": 1},
        {"Name": "Fast", "DispatchFrequencyInSecond": 99}]}]}]})"),
                                              "clouds.json");
  const auto clouds = engine::Instantiate(roots.at(0));
  const auto timed = clouds->GetComponent<TimeObjectsDispatcher>();
  const auto applier = clouds->GetComponent<TimeObjectsConfigApplier>();
  RunFrames(1);
  EXPECT_EQ(timed->DispatchFrequencyInSecond, 10);
  EXPECT_EQ(timed->BoundsToDispatch.center, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(timed->BoundsToDispatch.extents, (engine::Vector3{4, 5, 6}));
  EXPECT_FLOAT_EQ(timed->MinLengthBetweenInstances, 2);
  // The countdown started from the scene's 30 s and has run for one frame. No frame runs after
  // this, so the last check can ask for exactly the same value.
  const float countdown = timed->Timer();
  EXPECT_GT(countdown, 29) << "the countdown that began with the scene's value is not touched";

  applier->ApplyConfig("Fast");
  EXPECT_EQ(timed->DispatchFrequencyInSecond, 2) << "the first preset of that name";
  EXPECT_FLOAT_EQ(timed->MinLengthBetweenInstances, 1);
  // The Fast preset gives no box, so applying it replaces the earlier one with an empty box
  // instead of keeping it.
  EXPECT_EQ(timed->BoundsToDispatch.extents, (engine::Vector3{0, 0, 0}));
  for (const char* unknown : {"fast", "Slow", ""}) {
    applier->ApplyConfig(unknown);
    EXPECT_EQ(timed->DispatchFrequencyInSecond, 2) << unknown;
  }
  EXPECT_FLOAT_EQ(timed->Timer(), countdown);
}

}  // namespace
