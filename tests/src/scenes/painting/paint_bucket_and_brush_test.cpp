/*
 * Tests a paint bucket that changes colour with each tap, and the brush it throws out, which
 * paints a trail while dragged and hops when tapped. PaintBucketTest records the sounds played and
 * checks that the bucket, its colour sprite, the brush and the trail agree on the colour.
 * PaintBrushTest builds on it: ThrownBrush gets the brush out of the bucket by a real tap and then
 * brings it to rest at the origin, where the drag and the hop start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/log/trace.hpp"
#include "painting_fixture.hpp"

namespace {

using painting_fixture::PaintingTest;

class PaintBucketTest : public PaintingTest {
 protected:
  void SetUp() override {
    PaintingTest::SetUp();
    // Collects only the clip names; other trace lines are ignored.
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      if (line["kind"] == "sound_played") sounds.push_back(line["clip"]);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it is removed before the rest of the teardown.
    engine::Trace::SetSink(nullptr);
    PaintingTest::TearDown();
  }
  static engine::Color ColourSprite(const std::shared_ptr<PaintBucketController>& bucket) {
    return bucket->transform()
        ->Find("paint_bucket_colors")
        ->gameObject()
        ->GetComponent<engine::SpriteRenderer>()
        ->GetColor();
  }
  std::vector<std::string> sounds;
};

const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(PaintBucketTest, EachTapGivesTheNextColourAndTheFirstThrowsTheBrushInIt) {
  auto brush = MakeBrush(false);
  auto bucket = MakeBucket({kRed, kGreen, kBlue}, brush);
  std::vector<engine::Color> raised;
  bucket->ColorChanged.AddListener([&](PaintBucketController& sender, engine::Color color) {
    EXPECT_EQ(&sender, bucket.get());
    raised.push_back(color);
  });
  RunFrames(1);
  // The bucket starts on its first colour with the brush still hidden, so the first tap already
  // moves on to the second colour.
  EXPECT_EQ(ColourSprite(bucket), kRed);
  EXPECT_FALSE(brush->gameObject()->ActiveSelf());

  // Four taps on three colours go once round the list and one further, which shows the wrap from
  // blue back to red.
  const engine::Color expected[] = {kGreen, kBlue, kRed, kGreen};
  for (std::size_t tap = 0; tap < std::size(expected); ++tap) {
    SCOPED_TRACE(tap);
    Tap({-5, -2, 0});
    EXPECT_EQ(bucket->CurrentColor(), expected[tap]);
    EXPECT_EQ(ColourSprite(bucket), expected[tap]);
    EXPECT_EQ(brush->Color, expected[tap]);
    const auto trail = brush->GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(trail->StartColor(), expected[tap]);
    EXPECT_EQ(trail->EndColor(), expected[tap]);
  }
  // The event is raised once for each tap, with the new colour and not the one before.
  EXPECT_EQ(raised, std::vector<engine::Color>(std::begin(expected), std::end(expected)));
  EXPECT_TRUE(brush->gameObject()->ActiveSelf());
  EXPECT_TRUE(bucket->BrushThrown());
  EXPECT_FALSE(bucket->transform()->Find("paint_brush_small")->gameObject()->ActiveSelf());
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), "audio/jump"), 1) << "thrown with a hop";
  EXPECT_TRUE(logged.empty());
}

TEST_F(PaintBucketTest, WithoutColoursItPaintsWhiteAndWithOneColourStaysOnIt) {
  const struct {
    std::vector<engine::Color> colors;
    engine::Color brush;
  } cases[] = {{{}, engine::Color::White()}, {{kBlue}, kBlue}};
  for (const auto& c : cases) {
    auto brush = MakeBrush(false);
    auto bucket = MakeBucket(c.colors, brush);
    RunFrames(1);
    // Called directly, without a tap. An empty list falls back to white, and a single colour is
    // its own successor.
    for (int tap = 0; tap < 3; ++tap) EXPECT_EQ(bucket->ChangeColor(), c.brush);
    EXPECT_EQ(ColourSprite(bucket), c.brush);
    engine::Destroy(bucket->gameObject());
    engine::Destroy(brush->gameObject());
    RunFrames(1);
  }
}

class PaintBrushTest : public PaintBucketTest {
 protected:
  // The brush thrown by its bucket at (-5, -2), left alone to settle where it is.
  std::shared_ptr<PaintBrushController> ThrownBrush(bool dynamicBody) {
    auto brush = MakeBrush(dynamicBody);
    auto bucket = MakeBucket({kRed, kGreen}, brush);
    RunFrames(1);
    // The tap that throws the brush also moves the bucket from red to green, so the brush paints
    // green from here on.
    Tap({-5, -2, 0});
    auto body = brush->GetComponent<engine::Rigidbody2D>();
    // With gravity off and the speed of the throw cleared, the brush stays where it is put. A test
    // that wants it to fall must turn gravity on again.
    body->SetGravityScale(0);
    RunFrames(2);
    body->SetVelocity({0, 0});
    brush->transform()->SetPosition({0, 0, 0});
    RunFrames(2);
    return brush;
  }
};

TEST_F(PaintBrushTest, DraggedItPaintsALongLivedLineAndLetGoItStopsAndFallsIfDynamic) {
  for (const bool dynamicBody : {true, false}) {
    SCOPED_TRACE(dynamicBody ? "dynamic body" : "kinematic body");
    auto brush = ThrownBrush(dynamicBody);
    auto body = brush->GetComponent<engine::Rigidbody2D>();
    auto trail = brush->GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(body->BodyType(), dynamicBody ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
    EXPECT_FALSE(trail->Emitting());
    // Removes points left from the throw, so the count below covers the drag alone.
    trail->Clear();

    Finger(engine::InputEvent::Kind::FingerDown, Pixels({0, 0, 0}));
    EXPECT_TRUE(trail->Emitting());
    EXPECT_EQ(trail->TrailTime(), PaintBrushController::kPaintedLineSeconds);
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic) << "held, only the finger moves it";
    // Twenty moves of 0.2 units bring the finger to x = 4, where the brush is expected.
    for (int i = 1; i <= 20; ++i) Finger(engine::InputEvent::Kind::FingerMove, Pixels({0.2f * i, 0, 0}));
    RunFrames(2);
    EXPECT_NEAR(brush->transform()->Position().x, 4, 0.05f);
    EXPECT_GE(trail->PositionCount(), 15) << "the line follows the brush";
    EXPECT_EQ(trail->StartColor(), kGreen);

    Finger(engine::InputEvent::Kind::FingerUp, Pixels({4, 0, 0}));
    RunFrames(20);  // past the drag's allowance for a lifted finger
    EXPECT_FALSE(trail->Emitting());
    // The count is taken after painting has stopped and before the fall, so any point added while
    // falling would show.
    const int painted = trail->PositionCount();
    // ThrownBrush had turned gravity off. Now the body type alone decides: the dynamic brush drops
    // and the kinematic one stays.
    body->SetGravityScale(1);
    RunFrames(30);
    EXPECT_EQ(body->BodyType(), dynamicBody ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(brush->transform()->Position().y < -0.5f, dynamicBody) << "let go, a dynamic brush falls";
    EXPECT_EQ(trail->PositionCount(), painted) << "and paints nothing while it falls";
    engine::Destroy(brush->gameObject());
    RunFrames(1);
  }
}

// The force lasts one physics step of 0.02 s on a body of mass 1.
constexpr float kJumpUpVelocity = PaintBrushController::kJumpUpForce * 0.02f;
TEST_F(PaintBrushTest, ATapMakesItHopUpWithASoundAndASidewaysPushInStepsOfFour) {
  auto brush = ThrownBrush(true);
  auto body = brush->GetComponent<engine::Rigidbody2D>();
  // The throw from the bucket has already played the same clip, so it must not be counted here.
  sounds.clear();
  Tap({0, 0, 0});
  RunFrames(2);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/jump"), 1);
  EXPECT_GT(body->Velocity().y, 5.0f);

  std::set<int> pushes;
  for (int jump = 0; jump < 300; ++jump) {
    // Clears what the last hop left, so the velocity read below comes from one jump only.
    body->SetVelocity({0, 0});
    auto task = brush->Jump();
    EXPECT_TRUE(task.IsCompleted());
    RunFrames(2);
    const auto v = body->Velocity();
    EXPECT_NEAR(v.y, kJumpUpVelocity, 1e-3f);
    // Turns velocity back into force: 0.8 units a second over 0.02 s on mass 1 is a force of 40,
    // which is 10 steps of 4.
    const float sideways = v.x / 0.02f;
    const int steps = static_cast<int>(std::lround(sideways / 4));
    // Rounding alone would accept any force; this makes sure it really lies on a multiple of 4.
    EXPECT_NEAR(sideways, 4.0f * steps, 1e-2f);
    pushes.insert(steps * 4);
  }
  // The range is not symmetric: it runs from -70 to 69 steps of 4, so -280 can occur but 280
  // cannot.
  EXPECT_GE(*pushes.begin(), -280);
  EXPECT_LE(*pushes.rbegin(), 276);
  EXPECT_LT(*pushes.begin(), -200) << "pushes spread over both sides";
  EXPECT_GT(*pushes.rbegin(), 200);
}

}  // namespace
