/*
 * Checks how BackgroundDispatcher lays templates out as a long row of slots, copies the slots near
 * the screen into the scene and drops copies that have gone far. Each test builds a strip from
 * templates read out of JSON, runs frames, then inspects the slots, which the first frame fills.
 * GlobalMovementAndZoom supplies the motion: its drift and its Offset step change both the strip's
 * Distance and the positions of the copies. A slot's Position stays fixed in the strip, so its
 * place relative to the screen is Position minus Distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene_builder.hpp"
#include "panorama_fixture.hpp"
#include "src/scenes/panorama/background_dispatcher.hpp"
#include "src/scenes/panorama/global_movable.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

namespace {

using engine::GameObject;

class BackgroundStripTest : public panorama_test::PanoramaTest {
 protected:
  // A scenery template that moves with the world.
  static std::shared_ptr<GameObject> Template(const std::string& name, float minimalDistance, float y = 0,
                                              float maxYTranslation = 0) {
    // nlohmann reads a brace list as an object only when each element is a pair starting with a
    // string, so the components become an array of two objects.
    const nlohmann::json file = {{"name", name},
                                 {"components",
                                  {{{"type", "BackgroundPosition"},
                                    {"MinimalDistance", minimalDistance},
                                    {"InitialPositionY", y},
                                    {"MaxYTranslation", maxYTranslation}},
                                   {{"type", "GlobalMovable"}}}}};
    return engine::SceneBuilder::ReadJson({{"objects", {file}}}, name).front();
  }

  std::shared_ptr<BackgroundDispatcher> Strip(std::vector<std::shared_ptr<GameObject>> templates, bool random) {
    auto strip = Make<BackgroundDispatcher>("Background");
    // Both settings go in before any frame runs, so they are in place when the slots are filled.
    strip->DispatchRandom = random;
    strip->Objects = std::move(templates);
    return strip;
  }

  // The slot the strip starts with, at position 0.
  static const ObjectWithPosition& SlotAtStart(const BackgroundDispatcher& strip) {
    // Needs a strip that has run a frame, since a slot at exactly 0 must exist. The result is a
    // reference, so callers see later changes to Dispached.
    return *std::find_if(strip.Slots().begin(), strip.Slots().end(),
                         [](const ObjectWithPosition& s) { return s.Position == 0; });
  }

  void SetUp() override {
    PanoramaTest::SetUp();
    world = Make<GlobalMovementAndZoom>("World");
  }
};

TEST_F(BackgroundStripTest, ThreeTemplatesRepeatRightwardAndRunBackwardOnTheLeft) {
  // The distances add up to a period of 6. Going right, each slot lies its left neighbour's
  // distance further on: 0 + 1 = 1, 1 + 2 = 3, 3 + 3 = 6, where A comes round again.
  auto strip = Strip({Template("A", 1), Template("B", 2), Template("C", 3)}, false);
  RunFrames(1);
  const auto& slots = strip->Slots();
  ASSERT_EQ(slots.size(), 600u);
  std::size_t zero = 0;
  while (slots[zero].Position < 0) ++zero;
  // Slots are sorted from left to right, so the index of the first one not below 0 is also the
  // number of slots on the left.
  ASSERT_EQ(zero, 300u);

  const std::vector<std::pair<std::string, float>> right = {{"A", 0}, {"B", 1}, {"C", 3}, {"A", 6}, {"B", 7}};
  for (std::size_t i = 0; i < right.size(); ++i) {
    EXPECT_EQ(slots[zero + i].Name, right[i].first) << "right slot " << i;
    EXPECT_FLOAT_EQ(slots[zero + i].Position, right[i].second) << "right slot " << i;
  }
  // Nearest 0 first: C (300 mod 3 = 0 gives index 2), then A, B, C ..., each its own
  // distance left of its right neighbour.
  const std::vector<std::pair<std::string, float>> left = {{"C", -3}, {"A", -4}, {"B", -6}, {"C", -9}, {"A", -10}};
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(slots[zero - 1 - i].Name, left[i].first) << "left slot " << i;
    EXPECT_FLOAT_EQ(slots[zero - 1 - i].Position, left[i].second) << "left slot " << i;
  }
  EXPECT_EQ(slots[zero].Index, 0);
  EXPECT_EQ(slots[zero - 1].Index, 2);
}

TEST_F(BackgroundStripTest, OneTemplateFillsEverySlotAndIsNeverRotated) {
  auto strip = Strip({Template("Hills", 2.5f)}, true);
  RunFrames(1);
  const auto& slots = strip->Slots();
  ASSERT_EQ(slots.size(), 600u);
  // 300 slots to the left give -300 × 2.5 = -750; the last of the 300 from 0 rightward is at 299 ×
  // 2.5 = 747.5.
  EXPECT_FLOAT_EQ(slots.front().Position, -750);
  EXPECT_FLOAT_EQ(slots.back().Position, 747.5f);
  for (const auto& slot : slots) EXPECT_EQ(slot.Name, "Hills");
}

TEST_F(BackgroundStripTest, FirstFrameCopiesEverySlotInTheWindowWithItsOwnJitter) {
  auto strip = Strip({Template("Tree", 2, -1, 1)}, false);
  // Without drift Distance stays 0, so a slot's Position can be compared with the window directly.
  world->xVelocity = 0;
  RunFrames(1);
  const float half = 1.5f * strip->MaxWidth();
  ASSERT_GT(half, 0);
  int copies = 0;
  for (const auto& slot : strip->Slots()) {
    // The window reaches one and a half widths to either side of the middle, edges included.
    const bool inside = slot.Position >= -half && slot.Position <= half;
    ASSERT_EQ(static_cast<bool>(slot.Dispached), inside) << "slot at " << slot.Position;
    if (!inside) continue;
    ++copies;
    const auto copy = slot.Dispached.Lock();
    EXPECT_EQ(copy->Name(), "Tree (main)");
    const auto at = copy->transform()->Position();
    // The template's y is -1 and its MaxYTranslation 1, so the jitter puts a copy at -1 or above
    // but below 0.
    EXPECT_GE(at.y, -1.0f);
    EXPECT_LT(at.y, 0.0f);
  }
  // Slots stand 2 apart: the whole steps that fit into half, counted on both sides, plus the slot
  // at 0. A half of 13 would give 2 × 6 + 1 = 13 copies.
  EXPECT_EQ(copies, static_cast<int>(2 * static_cast<int>(half / 2)) + 1);
  EXPECT_FLOAT_EQ(world->LastDispached(), 0) << "each copy resets the quiet-time counter";
}

TEST_F(BackgroundStripTest, RightDragMovesEverythingRightAndBringsInTheLeftSide) {
  auto strip = Strip({Template("Fence", 1)}, false);
  world->xVelocity = 0;
  RunFrames(1);
  const auto nearest = GameObject::Find("Fence (main)");
  ASSERT_NE(nearest, nullptr);
  const float before = nearest->transform()->Position().x;
  const float leftmost = -1.5f * strip->MaxWidth();

  world->Offset = -0.5f;  // the finger moved right by half a unit
  // Offset is applied again in each frame until it is changed, so four frames add up to 4 × -0.5 =
  // -2.
  RunFrames(4);
  EXPECT_FLOAT_EQ(strip->Distance(), -2);
  EXPECT_FLOAT_EQ(nearest->transform()->Position().x, before + 2);
  bool reached = false;
  // Position does not change with the drag, so a copied slot below the old left edge must have
  // come in after the first frame.
  for (const auto& slot : strip->Slots())
    if (slot.Dispached && slot.Position < leftmost) reached = true;
  EXPECT_TRUE(reached) << "slots left of the first window were copied";
}

TEST_F(BackgroundStripTest, FarCopiesAreRemovedAndCopiedAgainWhenTheyReturn) {
  auto strip = Strip({Template("Barn", 4)}, false);
  world->xVelocity = 0;
  RunFrames(1);
  const auto& slot0 = SlotAtStart(*strip);
  // Holding this pointer keeps the old copy's memory in use, so a new copy cannot get the same
  // address and the comparison at the end means something.
  const auto first = slot0.Dispached.Lock();
  ASSERT_NE(first, nullptr);

  // Drag the world 3.5 widths to the left, then back.
  world->Offset = 3.5f * strip->MaxWidth();
  RunFrames(1);
  // Clearing Offset after one frame makes the drag a single jump; the next frame runs with the
  // strip at rest at its new place.
  world->Offset = 0;
  RunFrames(1);
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_FALSE(slot0.Dispached);

  world->Offset = -3.5f * strip->MaxWidth();
  RunFrames(1);
  world->Offset = 0;
  RunFrames(1);
  ASSERT_TRUE(slot0.Dispached);
  EXPECT_NE(slot0.Dispached.Lock(), first);
}

TEST_F(BackgroundStripTest, EachSlotIsCopiedTheFrameItComesIntoTheWindow) {
  // Uneven gaps, so that slots arrive at every fraction of a frame's drift.
  auto strip = Strip({Template("Bush", 0.7f), Template("Rock", 1.3f), Template("Pond", 2.9f)}, false);
  // At 1.6 units a second, 600 frames carry the strip about 16 units, more than three times the
  // 4.9 the three templates take up together.
  for (int frame = 0; frame < 600; ++frame) {
    RunFrames(1);
    const float half = 1.5f * strip->MaxWidth();
    for (const auto& slot : strip->Slots()) {
      const float fromScreen = slot.Position - strip->Distance();
      // The small margin leaves out slots right on the edge, where rounding could decide either
      // way.
      if (std::abs(fromScreen) < half - 1e-3f) {
        ASSERT_TRUE(slot.Dispached) << "frame " << frame << ", " << slot.Position;
      }
    }
  }
}

TEST_F(BackgroundStripTest, ACopyDestroyedElsewhereIsCopiedAgainWhileItsSlotIsNearTheScreen) {
  auto strip = Strip({Template("Haystack", 3)}, false);
  world->xVelocity = 0;
  RunFrames(1);
  const auto& slot0 = SlotAtStart(*strip);
  const auto first = slot0.Dispached.Lock();
  ASSERT_NE(first, nullptr);
  engine::Destroy(first);
  RunFrames(2);
  ASSERT_TRUE(slot0.Dispached);
  EXPECT_NE(slot0.Dispached.Lock(), first);
}

TEST_F(BackgroundStripTest, AStoppedWorldMovesNothingAndKeepsItsClock) {
  auto strip = Strip({Template("Cloud", 3)}, false);
  RunFrames(1);
  const auto cloud = GameObject::Find("Cloud (main)");
  world->SetIsOn(false);
  const float x = cloud->transform()->Position().x;
  const float distance = strip->Distance();
  // Offset keeps this value through the ten stopped frames, and those frames must not add it up.
  world->Offset = 0.3f;  // a drag while stopped
  RunFrames(10);
  EXPECT_FLOAT_EQ(cloud->transform()->Position().x, x);
  EXPECT_FLOAT_EQ(strip->Distance(), distance);
  EXPECT_FLOAT_EQ(world->LastDispached(), 0);

  world->SetIsOn(true);
  RunFrames(1);
  // One step of 0.3 plus one frame of drift, 1.6 / 60 or about 0.027, not ten frames' worth.
  EXPECT_NEAR(cloud->transform()->Position().x, x - 0.3f - 1.6f / 60, 1e-4) << "the last drag step applies at once";
}

}  // namespace
