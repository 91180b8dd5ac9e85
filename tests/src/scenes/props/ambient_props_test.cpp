/*
 * Checks small moving props: a mill that spins and clicks, a circling rocket, a drifting balloon
 * and kite, a bee that flips its picture and a plane that speeds up when tapped. Each test builds
 * a bare object, sets the controller's fields and then runs a frame, because the controllers take
 * up their settings as they start. After that it moves time on and reads the physics body, the
 * transform or the recorded sounds. Random choices are tested by making many copies and looking at
 * the range of results. The pure rules, for click steps and flip angles, are called directly
 * without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "props_fixture.hpp"
#include "src/core/movement/random_movement.hpp"
#include "src/scenes/props/baloon_with_basket_controller.hpp"
#include "src/scenes/props/bee_controller.hpp"
#include "src/scenes/props/flying_object_controller.hpp"
#include "src/scenes/props/kite_controller.hpp"
#include "src/scenes/props/mill_controller.hpp"
#include "src/scenes/props/rocket_controller.hpp"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;

// The mill is the parent that gets tapped, and the sails are the child that carries the body and
// the controller. A tap on one therefore has to turn the other.
class MillTest : public props_fixture::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    mill = GameObject::Create("Mill");
    mill->AddComponent<engine::BoxCollider2D>();
    sails = GameObject::Create("Sails");
    sails->transform()->SetParent(mill->transform());
    body = sails->AddComponent<Rigidbody2D>();
    // Without gravity the sails stay on the mill, and the drag is what brings a spin to its end.
    body->SetGravityScale(0);
    body->SetAngularDrag(1);
    sails->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    controller = sails->AddComponent<MillController>();
    controller->MillSound = Clip("click");
    RunFrames(1);
  }
  // Counts since the record was last cleared, so a test with several rounds has to clear `lines`
  // between them.
  long Clicks() const { return Count("sound:audio/click"); }

  std::shared_ptr<GameObject> mill, sails;
  std::shared_ptr<Rigidbody2D> body;
  std::shared_ptr<MillController> controller;
};

TEST_F(MillTest, TapOnTheMillPushesTheSailsAndClicksAtOnce) {
  Tap({Id(sails)});
  RunFrames(5);
  EXPECT_EQ(Clicks(), 0) << "the sails alone are not the mill";
  Tap({Id(mill)});
  EXPECT_TRUE(controller->SpinIsOn());
  RunFrames(2);
  EXPECT_GT(body->AngularVelocity(), 1.0f);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(MillTest, ClicksComeFurtherApartAsTheSpinSlows) {
  // A strong push gives a long spin with enough clicks to compare.
  controller->Torque = 40000;
  Tap({Id(mill)});
  std::vector<double> clickTimes;
  // The limit of 1800 frames keeps a spin that does not end from hanging the test.
  for (int i = 0; i < 60 * 30 && controller->SpinIsOn(); ++i) RunFrames(1);
  for (const auto& l : lines)
    if (l.what == "sound:audio/click") clickTimes.push_back(l.atMs);
  // Five clicks keep the early and the late pair apart, and the check stops the test before the
  // subtractions below could wrap on a short list.
  ASSERT_GE(clickTimes.size(), 5u);
  EXPECT_FALSE(controller->SpinIsOn());
  EXPECT_LE(body->AngularVelocity(), 1.0f);
  // Same band, same step: at a drag that slows the sails in proportion to their speed, each
  // step of speed takes longer than the one before it.
  const std::size_t n = clickTimes.size();
  // For example, at a drag of 1 the fall from 200 to 192 takes ln(200 / 192) = 0.04 s, but from 20
  // to 12 it takes 0.51 s.
  EXPECT_GT(clickTimes[n - 1] - clickTimes[n - 2], clickTimes[2] - clickTimes[1]);
}

// Above 400 the step is 20, above 200 it is 16, and otherwise 8. The bounds belong to the lower
// band, and a backward spin falls into the lowest.
TEST(MillClickStep, FollowsTheBandOfTheSpin) {
  const struct {
    float w, step;
  } cases[] = {{500, 20}, {400.5f, 20}, {400, 16}, {201, 16}, {200, 8}, {0, 8}, {-300, 8}};
  for (const auto& c : cases) EXPECT_EQ(MillController::ClickStep(c.w), c.step) << c.w;
}

TEST_F(MillTest, ASpinThatStopsAtOnceStillRunsTwoSecondsAndClicksOnce) {
  // No push at all and a sail turning backwards: each clicks once, never every frame.
  for (const int torque : {0, -40000}) {
    lines.clear();
    // The round before may have left the sails turning, which would add clicks to this one.
    body->SetAngularVelocity(0);
    controller->Torque = torque;
    // Neither torque lifts the speed above 1, so only the shortest running time of 2 s keeps the
    // spin on. The wait is capped at 5 s.
    const double start = NowMs();
    Tap({Id(mill)});
    while (controller->SpinIsOn() && NowMs() - start < 5000) RunFrames(1);
    EXPECT_NEAR(NowMs() - start, 2000, 50) << torque;
    EXPECT_EQ(Clicks(), 1) << torque;
  }
}

TEST_F(MillTest, TapsWhileSpinningOnlyAddTorque) {
  Tap({Id(mill)});
  // The second tap comes before a frame has run, so it finds the spin already on and must not
  // start another routine.
  Tap({Id(mill)});
  RunFrames(1);
  EXPECT_EQ(Clicks(), 1) << "one routine clicks";
  RunFrames(5);
  const float before = body->AngularVelocity();
  Tap({Id(mill)});
  RunFrames(1);
  // The added push has to outweigh what the drag takes off in the same frame.
  EXPECT_GT(body->AngularVelocity(), before);
  EXPECT_TRUE(controller->SpinIsOn());
}

TEST_F(MillTest, DestroyedWhileSpinningEndsQuietly) {
  Tap({Id(mill)});
  RunFrames(3);
  // The sails go with their parent while the spin is under way. The 200 frames give a routine left
  // behind time to touch them and log an error.
  engine::Destroy(mill);
  RunFrames(200);
  // The message is built just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

class RocketTest : public props_fixture::PropsTest {};

TEST_F(RocketTest, CirclesClockwiseRoundThePointToItsRight) {
  auto rocket = GameObject::Create("Rocket");
  rocket->transform()->SetPosition({2, 0, 0});
  auto controller = rocket->AddComponent<RocketController>();
  controller->RandomDirection = false;
  controller->Radius = 3;
  RunFrames(1);
  // The centre lies one radius to the right: 2 + 3 = 5.
  EXPECT_EQ(controller->Centre(), (engine::Vector3{5, 0, 0}));
  RunMs(3000);
  // -10 degrees a second for about 3 s: from (-3, 0) seen from the centre, clockwise, so up.
  const auto p = rocket->transform()->Position() - controller->Centre();
  const float angle = std::atan2(p.y, p.x) * 180.0f / 3.14159265f;
  EXPECT_NEAR(std::hypot(p.x, p.y), 3.0f, 1e-3f);
  EXPECT_NEAR(angle, 180.0f - 30.0f, 1.0f);
  // The same 30 degrees clockwise, counted from 0, read as 360 - 30 = 330.
  EXPECT_NEAR(rocket->transform()->EulerAngles().z, 330.0f, 1.0f) << "the rocket turns with its path";
}

TEST_F(RocketTest, RandomDirectionPicksBothSides) {
  std::set<float> centres;
  // If both sides are equally likely, 40 rockets all choosing the same one is rarer than one in a
  // hundred billion.
  for (int i = 0; i < 40; ++i) {
    auto rocket = GameObject::Create("Rocket");
    auto controller = rocket->AddComponent<RocketController>();
    controller->Radius = 1;
    RunFrames(1);
    centres.insert(controller->Centre().x);
  }
  // The rockets stand at x 0 with a radius of 1, so the centres are exactly -1 and 1 and can be
  // compared as a set of floats.
  EXPECT_EQ(centres, (std::set<float>{-1, 1}));
}

class DriftTest : public props_fixture::PropsTest {
 protected:
  template <class T>
  std::pair<float, float> SidewaysRange(int copies) {
    // The limits start crossed over so that the first reading replaces both. This holds for speeds
    // between -1 and 1.
    float lo = 1, hi = -1;
    for (int i = 0; i < copies; ++i) {
      auto o = GameObject::Create("Drifter");
      auto body = o->AddComponent<Rigidbody2D>();
      // Gravity would already have changed the upward speed by the time it is compared with
      // Strength.
      body->SetGravityScale(0);
      o->AddComponent<T>()->Strength = 0.5f;
      RunFrames(1);
      const auto v = body->Velocity();
      EXPECT_FLOAT_EQ(v.y, 0.5f);
      lo = std::min(lo, v.x);
      hi = std::max(hi, v.x);
      engine::Destroy(o);
    }
    return {lo, hi};
  }
};

TEST_F(DriftTest, TheBalloonDriftsEitherWayAndTheKiteAlwaysRight) {
  const auto [balloonLo, balloonHi] = SidewaysRange<BaloonWithBasketController>(200);
  EXPECT_GE(balloonLo, -0.19f - 1e-6f);
  EXPECT_LE(balloonHi, 0.2f + 1e-6f);
  // The wide bounds say what is allowed; these two say that 200 draws also reach well out to both
  // sides.
  EXPECT_LT(balloonLo, -0.1f);
  EXPECT_GT(balloonHi, 0.1f);
  const auto [kiteLo, kiteHi] = SidewaysRange<KiteController>(200);
  EXPECT_GE(kiteLo, 0.01f - 1e-6f);
  EXPECT_LE(kiteHi, 0.2f + 1e-6f);
  EXPECT_GT(kiteHi, 0.1f);
}

// The flipped half includes 90 and leaves out 270. Angles wrap first: 450 counts as 90 and flips,
// -90 counts as 270 and does not.
TEST(BeeFlip, UpsideDownFrom90UpTo270) {
  const struct {
    float angle;
    bool flipped;
  } cases[] = {{0, false},   {89.9f, false}, {90, true},   {180, true},  {269.9f, true},
               {270, false}, {359, false},   {-90, false}, {-180, true}, {450, true}};
  for (const auto& c : cases) EXPECT_EQ(BeeController::IsUpsideDown(c.angle), c.flipped) << c.angle;
}

TEST_F(DriftTest, TheBeeFlipsItsPictureAsItTurns) {
  auto bee = GameObject::Create("Bee");
  auto renderer = bee->AddComponent<engine::SpriteRenderer>();
  bee->AddComponent<BeeController>();
  bee->transform()->SetEulerAngles({0, 0, 135});
  RunFrames(1);
  EXPECT_TRUE(renderer->FlipY());
  // Turning on to 300 shows that the flip is taken back and not just set once.
  bee->transform()->SetEulerAngles({0, 0, 300});
  RunFrames(1);
  EXPECT_FALSE(renderer->FlipY());
}

class FlyingObjectTest : public props_fixture::PropsTest {
 protected:
  // `movement` is set for a wanderer alone and stays null otherwise. The wandering part is added
  // before the controller, so it is there when the controller starts.
  std::shared_ptr<GameObject> Flyer(bool wanders) {
    auto o = GameObject::Create("Plane");
    if (wanders) {
      Screen();
      movement = o->AddComponent<RandomMovement>();
      // Equal limits take the chance out of the starting speed: 0.5 on both axes, about 0.71 in
      // all.
      movement->VelocityXMin = movement->VelocityXMax = movement->VelocityYMin = movement->VelocityYMax = 0.5f;
    }
    o->AddComponent<FlyingObjectController>()->Sound = Clip("plane");
    RunFrames(1);
    return o;
  }
  std::shared_ptr<RandomMovement> movement;
};

TEST_F(FlyingObjectTest, SoundsAsItComesAndAgainWhenTapped) {
  auto plane = Flyer(false);
  EXPECT_EQ(Count("sound:audio/plane"), 1);
  // The three touches each miss one condition of a tap, so the count stays at the one sound of the
  // arrival.
  Touch({Id(plane)}, {}, engine::TouchPhase::Ended, /*swipe=*/true);
  Touch({Id(plane)}, {Id(plane)}, engine::TouchPhase::Began);
  Touch({}, {Id(plane)});
  EXPECT_EQ(Count("sound:audio/plane"), 1) << "a swipe, a touch begin, a touch begun elsewhere";
  Tap({Id(plane)});
  Tap({Id(plane)});
  EXPECT_EQ(Count("sound:audio/plane"), 3) << "taps overlap their sounds";
}

TEST_F(FlyingObjectTest, ATapMakesAWandererFlyFaster) {
  auto plane = Flyer(true);
  RunMs(1000);
  const float before = std::hypot(movement->Movement().x, movement->Movement().y);
  Tap({Id(plane)});
  float after = before;
  // The speed is polled for up to 120 frames because it need not have doubled in the frame of the
  // tap.
  for (int i = 0; i < 120 && after <= before * 2; ++i) {
    RunFrames(1);
    after = std::hypot(movement->Movement().x, movement->Movement().y);
  }
  EXPECT_GT(after, before * 2);
  // One sound for the arrival and one for the tap.
  EXPECT_EQ(Count("sound:audio/plane"), 2);
}

}  // namespace
