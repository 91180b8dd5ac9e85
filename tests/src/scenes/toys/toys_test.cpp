/*
 * Checks the ball, the firework battery, the single rocket and the rocket launcher by running
 * frames and counting sounds. The helpers build each toy from bare objects and give access to its
 * particle systems, whose playing state shows which effect has been started. Celebrations and
 * flights are started with Forget, so they go on over the frames while the test watches. Sound
 * entries pile up during a test, so the looped tests compare counts taken before and after.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/toys/ball_controller.hpp"
#include "src/scenes/toys/firework_controller.hpp"
#include "src/scenes/toys/firework_many_rockets_controller.hpp"
#include "src/scenes/toys/firework_rocket_controller.hpp"
#include "toys_fixture.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

class ToyTest : public toys_fixture::ToysTest {
 protected:
  // A battery of `count` particle systems named Burst0, Burst1 ...
  std::shared_ptr<FireworkController> MakeBattery(int count) {
    auto o = engine::GameObject::Create("Battery");
    for (int i = 0; i < count; ++i)
      engine::GameObject::Create("Burst" + std::to_string(i), o->transform())->AddComponent<engine::ParticleSystem>();
    auto battery = o->AddComponent<FireworkController>();
    battery->FireworkSound = engine::AudioClip::LoadAsset("audio/fireworks");
    battery->SuccessSound = engine::AudioClip::LoadAsset("audio/tada");
    RunFrames(1);
    // Leaves each burst stopped, so one found playing later must have been started by the battery.
    for (int i = 0; i < count; ++i) BurstOf(battery, i)->Stop();
    return battery;
  }
  // The child index equals the burst number because MakeBattery adds the children in that order.
  static std::shared_ptr<engine::ParticleSystem> BurstOf(const std::shared_ptr<FireworkController>& b, int i) {
    return b->transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>();
  }
  // Returns the lowest playing burst, or -1 if none plays. A burst that is left playing hides
  // higher ones, so a test following the order has to stop each one it has seen.
  static int Playing(const std::shared_ptr<FireworkController>& b, int count) {
    for (int i = 0; i < count; ++i)
      if (BurstOf(b, i)->IsPlaying()) return i;
    return -1;
  }

  // A null parent gives a root object. No frame is run here, so the caller can still change
  // ExplodeDelay and Rotate before the rocket starts.
  std::shared_ptr<FireworkRocketController> MakeRocket(const std::string& name,
                                                       const std::shared_ptr<engine::Transform>& parent, bool parts) {
    auto o = parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
    o->AddComponent<engine::SpriteRenderer>();
    if (parts) {
      engine::GameObject::Create("RocketFlame", o->transform())->AddComponent<engine::ParticleSystem>();
      engine::GameObject::Create("StarTrail", o->transform())->AddComponent<engine::ParticleSystem>();
    }
    auto rocket = o->AddComponent<FireworkRocketController>();
    rocket->Destination = {3, 4, 0};
    rocket->StartSound = engine::AudioClip::LoadAsset("audio/whoosh");
    rocket->ExplodeSound = engine::AudioClip::LoadAsset("audio/fireworks");
    return rocket;
  }
  static std::shared_ptr<engine::ParticleSystem> PartOf(const std::shared_ptr<FireworkRocketController>& r,
                                                        const char* name) {
    return r->transform()->Find(name)->gameObject()->GetComponent<engine::ParticleSystem>();
  }
};

TEST_F(ToyTest, ATappedBallJumpsAndIsPushedTowardsTheMiddleEvenFromRightOnIt) {
  // The second number is the sign of the expected push: right from -2, left from 2, and right from
  // the exact middle, where neither side is nearer.
  for (const auto& [x, towards] : std::vector<std::pair<float, float>>{{-2, 1}, {0, 1}, {2, -1}}) {
    SCOPED_TRACE(x);
    auto o = engine::GameObject::Create("Ball");
    o->transform()->SetPosition({x, 0, 0});
    o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    o->AddComponent<engine::CircleCollider2D>();
    auto ball = o->AddComponent<BallController>();
    ball->MainSound = engine::AudioClip::LoadAsset("audio/boing");
    RunFrames(1);
    const auto sounds = Count("sound:audio/boing");
    Tap({Id(o)});
    RunFrames(3);
    const auto body = o->GetComponent<engine::Rigidbody2D>();
    EXPECT_GT(body->Velocity().y, 0);
    // The product is positive when the speed has the expected sign; at x = 2 a speed of -3 times
    // -1 gives 3.
    EXPECT_GT(body->Velocity().x * towards, 0);
    EXPECT_GT(body->AngularVelocity(), 0);
    EXPECT_EQ(Count("sound:audio/boing") - sounds, 1);
    engine::Destroy(o);
  }
}

TEST_F(ToyTest, TheBatteryCyclesThroughItsBurstsAndAnotherCelebrationGoesOnWhereTheLastStopped) {
  const auto battery = MakeBattery(3);
  // This single burst uses up number 0, so the celebration that follows has to go on from 1.
  battery->Explode();
  EXPECT_EQ(Playing(battery, 3), 0);
  BurstOf(battery, 0)->Stop();
  const double start = NowMs();
  battery->ExplodeAll().Forget();
  EXPECT_EQ(Count("sound:audio/tada"), 1);
  std::vector<int> order;
  std::vector<double> at;
  while (NowMs() - start < 4000) {
    RunFrames(1);
    const int playing = Playing(battery, 3);
    if (playing < 0) continue;
    order.push_back(playing);
    at.push_back(NowMs() - start);
    // Stopped as soon as it is noted, or the next frame would count the same burst again.
    BurstOf(battery, playing)->Stop();
  }
  // Five bursts on a cycle of three, starting at 1: the numbers wrap from 2 back to 0.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
  ASSERT_EQ(at.size(), 5u);
  // Expects 700, 1400, 2100, 2800 and 3500 ms, each within two frames or about 33 ms.
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 700.0 * static_cast<double>(i + 1), 2 * kFrameMs);
  // One sound from the single Explode and five from the celebration.
  EXPECT_EQ(Count("sound:audio/fireworks"), 6);
}

TEST_F(ToyTest, TwoCelebrationsAtOnceInterleaveTheirBurstsOnOneCycle) {
  const auto battery = MakeBattery(4);
  battery->ExplodeAll().Forget();
  // Half of the 700 ms between bursts, so the second celebration's bursts fall midway between
  // those of the first. Its last is due 3850 ms after the first began, well before the run ends at
  // 4350 ms.
  RunMs(350);
  battery->ExplodeAll().Forget();
  RunMs(4000);
  EXPECT_EQ(Count("sound:audio/fireworks"), 10);
  battery->Explode();
  EXPECT_TRUE(BurstOf(battery, 10 % 4)->IsPlaying()) << "ten bursts moved the cycle on by ten";
}

TEST_F(ToyTest, ABatteryWithoutBurstsFailsClearly) {
  auto battery = engine::GameObject::Create("Empty")->AddComponent<FireworkController>();
  // The battery gets through its start without bursts; the failure is expected from Explode.
  RunFrames(1);
  EXPECT_THROW(battery->Explode(), std::exception);
}

TEST_F(ToyTest, ARocketBurstsAfterItsDelayWhereverItIsAndGoesTwoSecondsLater) {
  struct Case {
    const char* name;
    float explodeDelay;
    bool parts;
    bool rotate;
  };
  for (const auto& c : std::vector<Case>{{"bursting in flight", 2, true, true},
                                         {"waiting at its destination", 6, true, false},
                                         {"without flame or trail", 4, false, true}}) {
    SCOPED_TRACE(c.name);
    auto rocket = MakeRocket("Rocket", nullptr, c.parts);
    rocket->ExplodeDelay = c.explodeDelay;
    rocket->Rotate = c.rotate;
    RunFrames(1);
    // Held separately so that its destroyed state can still be asked for after the rocket has
    // gone.
    const auto object = rocket->gameObject();
    const auto explosions = Count("sound:audio/fireworks");
    const auto starts = Count("sound:audio/whoosh");
    rocket->Fly().Forget();
    if (c.parts) {
      EXPECT_TRUE(PartOf(rocket, "RocketFlame")->IsPlaying());
    }
    EXPECT_EQ(Count("sound:audio/whoosh") - starts, 1);
    // For a delay of 2 s this stops at about 1967 ms with the rocket still visible; three more
    // frames reach about 2017 ms, when it must have burst.
    RunMs(c.explodeDelay * 1000 - 2 * kFrameMs);
    EXPECT_TRUE(rocket->GetComponent<engine::SpriteRenderer>()->Enabled());
    RunMs(3 * kFrameMs);
    EXPECT_FALSE(rocket->GetComponent<engine::SpriteRenderer>()->Enabled());
    EXPECT_EQ(Count("sound:audio/fireworks") - explosions, 1);
    if (c.parts) {
      EXPECT_FALSE(PartOf(rocket, "RocketFlame")->IsPlaying());
      // The trail plays on after the burst although the flame has stopped and the rocket's picture
      // is hidden.
      EXPECT_TRUE(PartOf(rocket, "StarTrail")->IsPlaying());
    }
    const auto at = rocket->transform()->Position();
    // A delay shorter than the flight means bursting below the destination's height of 4;
    // otherwise the rocket has arrived and bursts there.
    if (c.explodeDelay < rocket->Duration)
      EXPECT_LT(at.y, 4 - 0.01f);
    else
      EXPECT_NEAR(at.y, 4, 1e-3);
    const float turned = rocket->transform()->EulerAngles().z;
    if (c.rotate) {
      // Angles are read from 0 to 360 and a right turn counts down from 360. From the origin,
      // pointing at (3, 4) is about 36.9 degrees right of straight up, which reads as about 323.
      EXPECT_GT(turned, 300.0f) << "the nose turns right, towards (3, 4)";
      EXPECT_LT(turned, 360.0f);
    } else
      EXPECT_FLOAT_EQ(turned, 0);
    RunMs(2000 + 2 * kFrameMs);
    EXPECT_TRUE(object->IsDestroyed());
  }
}

TEST_F(ToyTest, TheLauncherSendsEveryRocketOnceAtItsFirstTap) {
  auto launcher = engine::GameObject::Create("Launcher");
  auto first = MakeRocket("First", launcher->transform(), true);
  auto second = MakeRocket("Second", launcher->transform(), true);
  // Added after the rockets, so they are already its children when its start runs in the next
  // frame.
  launcher->AddComponent<FireworkManyRocketsController>();
  RunFrames(1);
  Tap({Id(launcher)});
  EXPECT_EQ(Count("sound:audio/whoosh"), 2);
  // Tapped again at once and once more a second later; the count of two whooshes must not grow.
  Tap({Id(launcher)});
  RunMs(1000);
  Tap({Id(launcher)});
  EXPECT_EQ(Count("sound:audio/whoosh"), 2);
}

}  // namespace
