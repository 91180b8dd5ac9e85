#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/display.hpp"
#include "engine/render/picture_file.hpp"
#include "painting_fixture.hpp"

namespace {

using painting_fixture::PaintingTest;

class PaintableTest : public PaintingTest {
 protected:
  std::vector<std::shared_ptr<engine::GameObject>> Stamps(const std::shared_ptr<Paintable>& canvas) const {
    std::vector<std::shared_ptr<engine::GameObject>> out;
    for (const auto& child : canvas->transform()->Children())
      if (child->Name() != "BakedStamps") out.push_back(child);
    return out;
  }
};

// The canvas spans x -4..4 and y -2.5..2.5; drags move 0.5 units a frame.
TEST_F(PaintableTest, EachMoveOfASwipeOverTheCanvasLeavesAStampUnderTheFinger) {
  auto canvas = MakeCanvas();
  canvas->BrushColor = {0.2f, 0.4f, 0.8f, 1};
  canvas->BrushSortingOrder = 7;
  canvas->BrushSize = 0.5f;
  RunFrames(1);
  const struct {
    const char* label;
    engine::Vector3 from, to;
    int steps;
    int stamps;
  } cases[] = {
      {"a tap paints nothing", {1.5f, -1, 0}, {1.5f, -1, 0}, 0, 0},
      // The first move is not yet a swipe; from -3.75 on the finger is over the canvas.
      {"a swipe from beside the canvas paints once over it", {-6.25f, 1, 0}, {-0.25f, 1, 0}, 12, 8},
      {"a swipe leaving the canvas stops painting", {2.25f, 0, 0}, {8.25f, 0, 0}, 12, 2},
      {"a swipe above the canvas paints nothing", {-6, 3, 0}, {6, 3, 0}, 24, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& stamp : Stamps(canvas)) engine::Destroy(stamp);
    RunFrames(1);
    if (c.steps == 0)
      Tap(c.from);
    else
      Drag(c.from, c.to, c.steps);
    const auto stamps = Stamps(canvas);
    ASSERT_EQ(static_cast<int>(stamps.size()), c.stamps);
    for (const auto& stamp : stamps) {
      const auto at = stamp->transform()->Position();
      EXPECT_TRUE(std::abs(at.x) < 4 && std::abs(at.y) < 2.5f) << at.x << ", " << at.y;
      const float step = (at.x - c.from.x) / 0.5f;
      EXPECT_NEAR(step, std::round(step), 1e-3f) << "each stamp lies where the finger was in a frame";
      EXPECT_NEAR(at.y, c.from.y, 1e-3f);
      EXPECT_EQ(stamp->transform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
      EXPECT_EQ(stamp->transform()->Rotation(), engine::Quaternion::Identity());
      const auto renderer = stamp->GetComponent<engine::SpriteRenderer>();
      EXPECT_EQ(renderer->SortingOrder(), 7);
      EXPECT_EQ(renderer->GetColor(), canvas->BrushColor);
    }
  }
  EXPECT_TRUE(logged.empty());
}

TEST_F(PaintableTest, WithoutABrushTemplateItWarnsOnceAndPaintsNothing) {
  auto canvas = MakeCanvas();
  canvas->Brush = nullptr;
  Drag({-3, 0, 0}, {3, 0, 0}, 12);
  Drag({-3, 1, 0}, {3, 1, 0}, 12);
  EXPECT_TRUE(Stamps(canvas).empty());
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_TRUE(Logged("no Brush"));
}

class PaintableBakingTest : public PaintableTest {
 protected:
  void SetUp() override {
    PaintableTest::SetUp();
    ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 1280, .height = 720}));
  }
  void TearDown() override {
    engine::Display::Close();
    PaintableTest::TearDown();
  }
  static engine::Image Screenshot() {
    engine::Display::SetDrawNeeded(true);
    engine::Engine::RunFrame();
    const auto path = ::testing::TempDir() + "/paint_bake_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(engine::Display::SaveScreenshot(path));
    std::string error;
    const auto image = engine::ReadPictureFile(path, error);
    std::remove(path.c_str());
    return image ? *image : engine::Image(0, 0, {});
  }
  static int Difference(engine::Color a, engine::Color b) {
    return static_cast<int>(
        std::lround(255 * std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)})));
  }
};

// An hour of painting must not pile up objects: old stamps go into one picture that shows
// the same painting, and new stamps keep coming on top of it.
TEST_F(PaintableBakingTest, OldStampsAreBakedIntoOnePictureThatLooksTheSame) {
  auto canvas = MakeCanvas();
  canvas->BrushColor = {0.9f, 0.1f, 0.1f, 0.5f};  // see-through, so overlaps blend
  canvas->BrushSize = 0.6f;
  RunFrames(1);
  // A spiral of overlapping stamps; the finger stays down throughout.
  const auto spiral = [](int i) {
    const float a = static_cast<float>(i) * 0.21f;
    const float r = 0.3f + static_cast<float>(i % 256) * 0.0085f;
    return engine::Vector3{r * std::cos(a), r * std::sin(a) * 0.8f, 0};
  };
  int i = 0;
  Finger(engine::InputEvent::Kind::FingerDown, Pixels(spiral(i)));
  while (canvas->LiveStampCount() < Paintable::kStampsBeforeBaking - 1)
    Finger(engine::InputEvent::Kind::FingerMove, Pixels(spiral(++i)));
  ASSERT_EQ(canvas->BakedStamps(), nullptr);
  const auto before = Screenshot();
  // The next stamp goes where one already is (the spiral's start), so the picture must not change.
  Finger(engine::InputEvent::Kind::FingerMove, Pixels(spiral(1)));
  RunFrames(1);
  EXPECT_EQ(canvas->LiveStampCount(), 0);
  ASSERT_NE(canvas->BakedStamps(), nullptr);
  EXPECT_EQ(Stamps(canvas).size(), 0u) << "the single stamps are gone";
  const auto after = Screenshot();
  ASSERT_EQ(before.Width(), after.Width());
  int painted = 0, off = 0, worst = 0;
  long long sum = 0;
  // Inside the canvas (x -4..4, y -2.5..2.5 at 72 pixels a unit, rows from the top).
  for (int y = 184; y < 536; ++y)
    for (int x = 356; x < 924; ++x) {
      const auto a = before.PixelAt(x, y);
      if (Difference(a, engine::Color::White()) < 10) continue;
      ++painted;
      const int d = Difference(a, after.PixelAt(x, y));
      sum += d;
      worst = std::max(worst, d);
      if (d > 12) ++off;
    }
  ASSERT_GT(painted, 20000);
  // Hard-edged squares at another pixel density than the screen's: only their edges may
  // land a pixel off; a wrong place or blend would show across whole stamps.
  EXPECT_LT(off, painted / 15) << "worst " << worst;
  EXPECT_LT(static_cast<double>(sum) / painted, 5.0);

  // Painting goes on over the baked picture, and the next bake adds to it.
  const auto first = canvas->BakedStamps()->GetSprite();
  for (int k = 0; k < Paintable::kStampsBeforeBaking; ++k)
    Finger(engine::InputEvent::Kind::FingerMove, Pixels(spiral(++i)));
  EXPECT_NE(canvas->BakedStamps()->GetSprite(), first);
  EXPECT_LT(canvas->LiveStampCount(), Paintable::kStampsBeforeBaking);
  EXPECT_TRUE(logged.empty());
}

}  // namespace
