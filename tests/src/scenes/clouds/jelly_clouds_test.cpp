/*
 * Plays through the life of the clouds: placing, drifting, effects on a tap, bursting under a held
 * finger and returning. MakeSky comes first in each test, since it lets the clouds start and then
 * clears the recorded lines. Later checks read those lines, which hold animation states and
 * sounds, by count or by time since a noted start. A press lasts until its Ended phase is sent, so
 * the frames run in between decide whether it is a tap or a hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clouds_fixture.hpp"
#include "engine/core/random.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

using clouds_test::CloudsTest;

// About 16.7 ms. Events fall on frame boundaries, so timing checks allow two or three of these.
constexpr double kFrameMs = 1000.0 / 60.0;

// An index past the end throws; a cloud that is gone gives null.
std::shared_ptr<JellyCloudController> Cloud(const CloudDispatcher& sky, std::size_t index) {
  return sky.Clouds().at(index).Lock();
}

TEST_F(CloudsTest, ThreeCloudsStartRightOfTheScreenEachWithItsOwnScaleAndSpeed) {
  const auto sky = MakeSky();
  ASSERT_EQ(sky->Clouds().size(), 3u);
  const float c = HalfWidth();
  // With a half width of 9 the clouds would start at x = 11, 20 and 29. The 0.1 tolerance covers
  // the drift in the frames MakeSky runs.
  const std::vector<std::pair<float, float>> places{
      {c + 2, Top() - 0.9f}, {2 * c + 2, Top() - 1.7f}, {3 * c + 2, Top() - 1.3f}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto cloud = Cloud(*sky, i);
    EXPECT_EQ(cloud->gameObject()->Name(), "cloud" + std::to_string(i + 1));
    EXPECT_NEAR(cloud->transform()->Position().x, places[i].first, 0.1);
    EXPECT_NEAR(cloud->transform()->Position().y, places[i].second, 0.1);
    const float scale = cloud->transform()->LocalScale().x;
    EXPECT_GE(scale, 0.6f);
    EXPECT_LE(scale, 0.7f);
    EXPECT_GE(cloud->MoveOnStartSpeed, 0.21f);
    EXPECT_LE(cloud->MoveOnStartSpeed, 0.215f);
    EXPECT_EQ(cloud->MoveOnStartDistanceX, -500);
    EXPECT_TRUE(cloud->IsInitialized());
    // The centre is at index 0, so ring point n is at index n + 1.
    EXPECT_EQ(cloud->PointsRigids.size(), 15u) << "the centre and ring points 0 to 13";
  }
}

TEST_F(CloudsTest, ACloudDriftsLeftAtItsSpeed) {
  const auto sky = MakeSky();
  const auto cloud = Cloud(*sky, 0);
  const double from = CentreX(*cloud);
  RunMs(10000);
  // At 0.21 units a second the centre covers 2.1 units in the ten seconds.
  EXPECT_NEAR(from - CentreX(*cloud), cloud->MoveOnStartSpeed * 10, 0.05);
  EXPECT_NEAR(cloud->transform()->Position().x, CentreX(*cloud), 0.2) << "the cloud follows its centre";
}

TEST_F(CloudsTest, TapsRainOrThunderByTheDrawAndATapDuringAnEffectStartsNone) {
  struct Case {
    std::string name;
    bool rain, thunder;
    bool wantRain, wantThunder, wantNothing;
  };
  // With rain alone each tap must rain, while with thunder alone some taps must do nothing.
  const std::vector<Case> cases{
      {"both", true, true, true, true, false},
      {"rain only", true, false, true, false, false},
      {"thunder only", false, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixed seed makes the draws repeat from run to run, and each case starts from the same
    // sequence.
    engine::Random::InitState(7);
    // Still clouds: the taps take minutes, and a drifting cloud would be recycled on the way.
    const auto sky = MakeSky(0.0f, {{"RainEnabled", c.rain}, {"ThudnersEnabled", c.thunder}});
    const auto cloud = Cloud(*sky, 0);
    // Long enough for either effect: clips of 4000 ms rain and 2000 ms thunder would give
    // max(4000, 3500) + 300 = 4300 ms.
    const double effectMs = std::max(LengthMs("audio/rain"), LengthMs("audio/thunder") + 1500) + 300;
    int rains = 0, thunders = 0, nothing = 0;
    for (int tap = 0; tap < 10; ++tap) {
      lines.clear();
      Press(*cloud, engine::TouchPhase::Began);
      RunFrames(1);
      Press(*cloud, engine::TouchPhase::Ended);
      const bool effect = cloud->IsEffectRunning();
      if (effect) {
        Press(*cloud, engine::TouchPhase::Began);
        RunFrames(1);
        Press(*cloud, engine::TouchPhase::Ended);  // ignored while it plays
      }
      RunMs(effectMs);
      EXPECT_FALSE(cloud->IsEffectRunning());
      const long rain = Count("JellyClouds/cloud1:Rain");
      const long thunder = Count("JellyClouds/cloud1:Thunders");
      // A second tap that started its own effect would push this sum to 2.
      EXPECT_LE(rain + thunder, 1) << testing::PrintToString(What());
      EXPECT_EQ(Count("sound:audio/rain"), rain);
      EXPECT_EQ(Count("sound:audio/thunder"), thunder);
      rains += static_cast<int>(rain);
      thunders += static_cast<int>(thunder);
      nothing += rain + thunder == 0;
    }
    // Only whether an outcome occurred in the ten taps is compared, as the exact numbers depend on
    // the draw.
    EXPECT_EQ(rains > 0, c.wantRain);
    EXPECT_EQ(thunders > 0, c.wantThunder);
    EXPECT_EQ(nothing > 0, c.wantNothing);
    engine::Destroy(std::static_pointer_cast<engine::Object>(sky->gameObject()));
    RunFrames(1);
  }
}

TEST_F(CloudsTest, RainShowsItsEffectWhileTheClipPlaysAndThunderHoldsOn1500MsLonger) {
  const auto sky = MakeSky();
  const auto cloud = Cloud(*sky, 0);
  const auto rain = cloud->transform()->Find("Rain")->gameObject();
  const double start = NowMs();
  auto raining = cloud->SetRain();
  EXPECT_TRUE(rain->ActiveSelf());
  RunMs(LengthMs("audio/rain") + 100);
  EXPECT_TRUE(raining.IsCompleted());
  EXPECT_FALSE(rain->ActiveSelf());
  EXPECT_NEAR(After("JellyClouds/cloud1:Empty", start), LengthMs("audio/rain"), 2 * kFrameMs);

  // A new start time keeps the Empty line already left by the rain out of the thunder's
  // measurement.
  const double thunderStart = NowMs();
  auto thunder = cloud->SetThunder();
  RunMs(LengthMs("audio/thunder") + 1500 + 100);
  EXPECT_TRUE(thunder.IsCompleted());
  EXPECT_NEAR(After("JellyClouds/cloud1:Empty", thunderStart), LengthMs("audio/thunder") + 1500, 2 * kFrameMs);
}

TEST_F(CloudsTest, AHeldFingerBurstsTheCloudWhichReturnsAfterTheParticlesAndThreeSeconds) {
  const auto sky = MakeSky();
  const auto cloud = Cloud(*sky, 0);
  const auto mesh = cloud->GetComponent<engine::MeshRenderer>();
  const auto particles =
      cloud->transform()->Find("Cloud Particle Explosion")->gameObject()->GetComponent<engine::ParticleSystem>();
  Press(*cloud, engine::TouchPhase::Began);
  double burstAt = -1;
  // Polls for up to 20 seconds; the mesh being switched off marks the burst, so burstAt is exact
  // to one frame.
  for (int frame = 0; frame < 60 * 20 && burstAt < 0; ++frame) {
    RunFrames(1);
    if (!mesh->Enabled()) burstAt = NowMs();
  }
  ASSERT_GE(burstAt, 0) << "the second ring point reached the middle";
  EXPECT_TRUE(cloud->IsExplosionRunning());
  EXPECT_TRUE(particles->IsPlaying());
  // The finger lifts only after the burst, which must not stop the return.
  Press(*cloud, engine::TouchPhase::Ended);

  // A particle lifetime of 2 seconds would give 5000 ms. The mesh is then checked 100 ms before
  // and 100 ms after that moment.
  const double backAfterMs = particles->StartLifetime() * 1000 + 3000;
  RunMs(backAfterMs - 100);
  EXPECT_FALSE(mesh->Enabled());
  RunMs(200);
  EXPECT_TRUE(mesh->Enabled());
  EXPECT_NEAR(After("JellyClouds/cloud1:Appear", burstAt), backAfterMs, 3 * kFrameMs);
  // Brings the clock to 600 ms past the expected return, beyond the Empty state due 450 ms after
  // it.
  RunMs(500);
  EXPECT_NEAR(After("JellyClouds/cloud1:Empty", burstAt), backAfterMs + 450, 3 * kFrameMs);
  EXPECT_FALSE(cloud->IsExplosionRunning());
}

TEST_F(CloudsTest, LiftingTheFingerEarlyLetsTheCloudSpringBackWithoutBursting) {
  const auto sky = MakeSky();
  const auto cloud = Cloud(*sky, 0);
  // Index 2 is the second ring point, the one whose arrival at the middle bursts the cloud.
  const auto ring = cloud->PointsRigids[2].Lock();
  // Measured from the centre, so the drift of the whole cloud cancels out.
  const double before = (ring->Position() - cloud->PointsRigids[0].Lock()->Position()).Magnitude();
  Press(*cloud, engine::TouchPhase::Began);
  RunMs(500);
  EXPECT_LT((ring->Position() - cloud->PointsRigids[0].Lock()->Position()).Magnitude(), before - 0.1);
  Press(*cloud, engine::TouchPhase::Ended);
  RunMs(3000);
  EXPECT_NEAR((ring->Position() - cloud->PointsRigids[0].Lock()->Position()).Magnitude(), before, before * 0.15);
  EXPECT_TRUE(cloud->GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_FALSE(cloud->IsExplosionRunning());
}

TEST_F(CloudsTest, ACloudThatDoesNotReturnIsGoneAndItsPlaceStaysEmpty) {
  const auto sky = MakeSky(0.21f, {{"AppearAfterExplode", false}});
  const auto cloud = Cloud(*sky, 1);
  Press(*cloud, engine::TouchPhase::Began);
  RunMs(8000);
  EXPECT_TRUE(cloud->IsDestroyed());
  RunMs(500);
  // Null although this test still holds the controller, so it is the destruction that empties the
  // place.
  EXPECT_EQ(sky->Clouds().at(1).Lock(), nullptr);
  EXPECT_TRUE(logged.empty()) << testing::PrintToString(logged);
}

}  // namespace
