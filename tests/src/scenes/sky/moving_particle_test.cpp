/*
 * Drags a bubble emitter with hand-made finger reports and checks its movement, its sound, its
 * hold on one finger and its material. Move raises OnSwipeMoving and End raises OnTouch, both on a
 * record kept per finger, so what one call sets is still there in the next. The first finger
 * reported over the emitter becomes the active one, and others are ignored until its touch ends or
 * is cancelled. The last test borrows the sun from the sky fixture to switch materials.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_system_renderer.hpp"
#include "engine/render/material.hpp"
#include "sky_fixture.hpp"
#include "src/scenes/sky/bubble_material_changer.hpp"
#include "src/scenes/sky/moving_particle_controller.hpp"

namespace {

class MovingParticleTest : public sky_fixture::SkyTest {
 protected:
  void SetUp() override {
    SkyTest::SetUp();
    auto o = engine::GameObject::Create("Bubbles");
    o->AddComponent<engine::ParticleSystem>();
    o->AddComponent<engine::ParticleSystemRenderer>();
    emitter = o->AddComponent<MovingParticleController>();
    emitter->OnClickSound = engine::AudioClip::LoadAsset("audio/plop");
    emitter->Bubble = engine::Material::LoadAsset("materials/bubble");
    emitter->Star = engine::Material::LoadAsset("materials/star");
    // Gives the emitter its first frame before any report arrives.
    RunFrames(1);
  }
  // One move report of `finger`, begun over the emitter unless said otherwise.
  void Move(int finger, engine::Vector3 at, bool beganOnEmitter = true) {
    TouchInfo& info = Finger(finger);
    info.Phase = engine::TouchPhase::Moved;
    info.IsSwipe = true;
    // The start hits are rewritten on every move, so one finger can report a drag from the emitter
    // and then one from elsewhere.
    info.StartInstancesIds = beganOnEmitter ? std::vector{Id(emitter)} : std::vector<std::int32_t>{};
    info.EndPosition = at;
    TouchInspector::OnSwipeMoving.Invoke(info);
  }
  void End(int finger, engine::TouchPhase phase = engine::TouchPhase::Ended) {
    // Position and start hits stay as the last Move left them. A finger that never moved gets a
    // fresh record here, with no hits.
    TouchInfo& info = Finger(finger);
    info.Phase = phase;
    TouchInspector::OnTouch.Invoke(info);
  }
  // Fills the list up to the wanted finger so that index and finger id agree. The reference is
  // good only until a call adds another finger, since the vector may then move its contents.
  TouchInfo& Finger(int finger) {
    while (static_cast<int>(fingers.size()) <= finger) fingers.emplace_back(static_cast<int>(fingers.size()));
    return fingers[finger];
  }
  engine::Vector3 At() const { return emitter->transform()->Position(); }
  engine::Vector3 WorldOf(engine::Vector3 screen) const { return engine::Camera::Main()->ScreenToWorldPoint(screen); }

  std::shared_ptr<MovingParticleController> emitter;
  std::vector<TouchInfo> fingers;
};

TEST_F(MovingParticleTest, ItFollowsInStepsOfMoreThanTwentyPixelsBetweenReports) {
  Move(0, {640, 360, 0});
  EXPECT_EQ(At(), engine::Vector3{}) << "the first report only marks the place";
  // These steps are 15 px on both axes, about 21 px in a straight line, so the limit of 20 has to
  // be compared axis by axis. The two add up to 30 px without effect, because each report is
  // measured from the one before it and not from the emitter.
  Move(0, {655, 375, 0});
  Move(0, {670, 390, 0});
  EXPECT_EQ(At(), engine::Vector3{}) << "slow steps of 15 px leave it where it is";
  Move(0, {700, 390, 0});
  EXPECT_NEAR(At().x, WorldOf({700, 390, 0}).x, 1e-4);
  EXPECT_NEAR(At().y, WorldOf({700, 390, 0}).y, 1e-4);
  Move(1, {100, 100, 0});
  EXPECT_NEAR(At().x, WorldOf({700, 390, 0}).x, 1e-4) << "a second finger is ignored";
  Move(0, {800, 100, 0}, false);
  EXPECT_NEAR(At().x, WorldOf({700, 390, 0}).x, 1e-4) << "a drag begun elsewhere is ignored";
}

TEST_F(MovingParticleTest, OneDragSoundAtMostEveryHundredMilliseconds) {
  for (int i = 0; i <= 12; ++i) {
    // Steps of 30 px are over the limit, so every report after the first moves the emitter. The
    // first only marks the place, which leaves twelve moves out of thirteen reports.
    Move(0, {100.0f + 30.0f * static_cast<float>(i), 300, 0});
    RunFrames(1);
  }
  // Twelve moves over 200 ms: a sound at the first, then one each time 100 ms have passed.
  EXPECT_GE(Count("sound:audio/plop"), 2);
  // About 183 ms lie between the first and last move, enough for a second sound; a third is
  // tolerated.
  EXPECT_LE(Count("sound:audio/plop"), 3);
}

// The Part keeps the first finger for good; here the finger lets go when its touch is over.
TEST_F(MovingParticleTest, TheFingerLetsGoWhenItsTouchEndsOrIsCancelled) {
  for (const auto phase : {engine::TouchPhase::Ended, engine::TouchPhase::Canceled}) {
    Move(0, {640, 360, 0});
    EXPECT_EQ(emitter->ActiveFingerId(), 0);
    End(1, phase);
    EXPECT_EQ(emitter->ActiveFingerId(), 0) << "another finger's end changes nothing";
    End(0, phase);
    EXPECT_FALSE(emitter->ActiveFingerId().has_value());
    Move(1, {300, 300, 0});
    // Two reports are needed because a finger's first one only marks the place; this one, 100 px
    // further on, moves the emitter.
    Move(1, {400, 300, 0});
    EXPECT_NEAR(At().x, WorldOf({400, 300, 0}).x, 1e-4) << "the next finger takes it";
    // Releases the second finger so that the next pass starts with none held.
    End(1, phase);
  }
}

TEST_F(MovingParticleTest, BubblesWhileTheSunIsUpAndStarsWhileItIsDown) {
  MakeSky();
  auto changer = emitter->gameObject()->AddComponent<BubbleMaterialChanger>();
  // The sun is handed over before the changer's first frame.
  changer->Sun = sun;
  const auto renderer = emitter->GetComponent<engine::ParticleSystemRenderer>();
  RunFrames(1);
  EXPECT_EQ(renderer->GetMaterial(), emitter->Bubble);
  // The flag is set directly, without a swap. The changer has to look at it every frame, as one
  // frame must be enough for the new material.
  sun->IsUp = false;
  RunFrames(1);
  EXPECT_EQ(renderer->GetMaterial(), emitter->Star);
  ASSERT_TRUE(emitter->Star->MainTexture());
  EXPECT_EQ(emitter->Star->MainTexture()->ObjectName(), "sprites/sky/star");
  sun->IsUp = true;
  RunFrames(1);
  EXPECT_EQ(renderer->GetMaterial(), emitter->Bubble);
}

}  // namespace
