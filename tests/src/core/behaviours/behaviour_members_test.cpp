/*
 * Runs behaviour components on test objects and measures, in engine time, when their tasks
 * complete and when their effects show up in the fixture's journal. Timing tests set the fields
 * after AddComponent, call Run, step frames and compare the elapsed time with a value worked out
 * from the delays, allowing two frames either way. The table kMembers lets the rules on
 * overlapping runs and on destroyed objects be checked for one kind after another, while the other
 * tests cover what a single kind does.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/particles/particle_system.hpp"
#include "kit_fixture.hpp"
#include "src/core/behaviours/behaviour_anim_and_sound.hpp"
#include "src/core/behaviours/behaviour_change_sprite.hpp"
#include "src/core/behaviours/behaviour_destroy.hpp"
#include "src/core/behaviours/behaviour_play_particle.hpp"
#include "src/core/behaviours/behaviour_rotate.hpp"
#include "src/core/behaviours/behaviour_set_inactive.hpp"
#include "src/core/behaviours/behaviour_talk.hpp"
#include "src/core/util/scene_data.hpp"

namespace {

// One frame at 60 a second, about 16.7 ms. Timings below may be off by two of them, about 33 ms,
// since the end of a delay is only noticed on a frame.
constexpr double kFrameMs = 1000.0 / 60.0;

class BehaviourMembersTest : public kit_fixture::KitTest {
 protected:
  // Runs to the end; the time it took, in ms.
  double RunToEnd(BehaviourBase& member) {
    const double start = NowMs();
    auto run = member.Run();
    // Gives up after 1200 frames, 20 s of engine time, so a run that never ends fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 60 * 20 && !run.IsCompleted(); ++i) RunFrames(1);
    EXPECT_TRUE(run.IsCompleted());
    return NowMs() - start;
  }
  std::shared_ptr<engine::ParticleSystem> StoppedParticles(const std::shared_ptr<engine::GameObject>& o) {
    auto particles = o->AddComponent<engine::ParticleSystem>();
    // Stopped up front, so a system found playing later was started by the run.
    particles->Stop();
    return particles;
  }
};

// Each member set up to run for about half a second.
const struct Member {
  const char* label;
  std::function<std::shared_ptr<BehaviourBase>(const std::shared_ptr<engine::GameObject>&)> add;
} kMembers[] = {
    {"BehaviourAnimAndSound",
     [](const auto& o) {
       // The template keyword is needed because o has a deduced type, so the compiler cannot tell
       // otherwise that AddComponent takes template arguments.
       auto m = o->template AddComponent<BehaviourAnimAndSound>();
       m->AnimationLengthInMsec = 500;
       return m;
     }},
    {"BehaviourChangeSprite",
     [](const auto& o) {
       auto m = o->template AddComponent<BehaviourChangeSprite>();
       m->Sprites = {kit_fixture::KitTest::Picture("kite")};
       m->ActionDelayInMs = 500;
       return m;
     }},
    {"BehaviourDestroy",
     [](const auto& o) {
       auto m = o->template AddComponent<BehaviourDestroy>();
       m->DelayMs = 500;
       return m;
     }},
    {"BehaviourPlayParticle",
     [](const auto& o) {
       auto m = o->template AddComponent<BehaviourPlayParticle>();
       m->ParticleSystem = o->template AddComponent<engine::ParticleSystem>();
       m->ActionDelayInMs = 500;
       return m;
     }},
    {"BehaviourRotate",
     [](const auto& o) {
       auto m = o->template AddComponent<BehaviourRotate>();
       m->Duration = 0.5f;
       return m;
     }},
    {"BehaviourSetInactive",
     [](const auto& o) {
       auto m = o->template AddComponent<BehaviourSetInactive>();
       m->DelayMs = 500;
       return m;
     }},
    {"BehaviourTalk",
     [](const auto& o) {
       auto m = o->template AddComponent<BehaviourTalk>();
       m->Talks.AudioFileName = "hello";
       m->SoundDelayInMsec = 500;
       return m;
     }},
};

TEST_F(BehaviourMembersTest, EveryMemberRefusesARunWhileItsOwnIsGoingOnUnlessOverlapIsAllowed) {
  for (const bool overlap : {false, true}) {
    for (const auto& member : kMembers) {
      auto m = member.add(Prop(std::string(member.label) + (overlap ? "Overlapping" : "")));
      m->OnlyOneOnimationAtOnce = !overlap;
      auto first = m->Run();
      RunMs(100);
      ASSERT_TRUE(m->IsRunning()) << member.label;
      // Asked for about 100 ms into a run of half a second or so. A refused run comes back
      // complete at once, while an allowed one is still going; either way the first goes on
      // undisturbed.
      auto second = m->Run();
      EXPECT_EQ(second.IsCompleted(), !overlap) << member.label << (overlap ? " overlapping" : "");
      EXPECT_FALSE(first.IsCompleted()) << member.label;
      RunMs(2500);
      EXPECT_TRUE(first.IsCompleted()) << member.label;
      EXPECT_FALSE(m->IsRunning()) << member.label;
      EXPECT_EQ(m->Name(), "-");
    }
  }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(BehaviourMembersTest, AnimAndSoundReturnsAfterTheLongerOfAnimationAndDelayedClip) {
  const double clip = LengthMs("audio/boing");
  // The bounds keep the outcome of the table fixed: below 1500, 200 + clip stays under 1700 and
  // loses to the 2000 ms animation; above 100, the delayed clip outlasts the 200 ms animation by
  // more than the tolerance.
  ASSERT_GT(clip, 100);
  ASSERT_LT(clip, 1500);
  // The expected time is the larger of the animation length and the sound delay plus clip length,
  // with the clip length left out when discard is set. For {100, 300, true} that is max(100, 300 +
  // 0) = 300.
  const struct {
    int animationMs, soundDelayMs;
    bool discard;
    double expectedMs;
  } cases[] = {
      {2000, 200, false, 2000},       // the animation outlasts the clip
      {200, 200, false, 200 + clip},  // the delayed clip outlasts the animation
      {2000, 200, true, 2000},        // discarded clip length
      {100, 300, true, 300},          // discarded: the sound delay still counts
      {2000, 3000, false, 3000 + clip},
  };
  for (const auto& c : cases) {
    auto m = Prop("Box")->AddComponent<BehaviourAnimAndSound>();
    m->OnClickSound = engine::AudioClip::LoadAsset("audio/boing");
    m->AnimationName = "Jumping";
    m->ReturnAnimationName = "Main";
    m->AnimationLengthInMsec = c.animationMs;
    m->SoundDelayInMsec = c.soundDelayMs;
    m->SoundLengtDiscard = c.discard;
    lines.clear();
    const double start = NowMs();
    const double took = RunToEnd(*m);
    EXPECT_NEAR(took, c.expectedMs, 2 * kFrameMs) << c.animationMs << "/" << c.soundDelayMs << "/" << c.discard;
    // The animation starts within the Run call, before a frame passes, hence the exact comparison.
    EXPECT_EQ(FirstAt("Box:Jumping"), start);
    EXPECT_NEAR(FirstAt("sound:audio/boing") - start, c.soundDelayMs, 2 * kFrameMs);
    EXPECT_NEAR(FirstAt("Box:Main") - start, c.expectedMs, 2 * kFrameMs);
    engine::Destroy(m->gameObject());
  }
}

TEST_F(BehaviourMembersTest, AnimAndSoundDropsRepeatsWithinItsReplayInterval) {
  auto m = Prop("Box")->AddComponent<BehaviourAnimAndSound>();
  m->OnClickSound = engine::AudioClip::LoadAsset("audio/boing");
  m->AnimationLengthInMsec = 100;
  m->MinimumTimeDurationToReplayInMsec = 5000;
  m->SoundLengtDiscard = true;
  m->Awake();  // takes the interval set after creation
  for (int i = 0; i < 3; ++i) RunToEnd(*m);
  EXPECT_EQ(Count("sound:audio/boing"), 1);
}

TEST_F(BehaviourMembersTest, ChangeSpriteShowsItsPicturesRoundAndRound) {
  auto box = Prop("Box");
  auto m = box->AddComponent<BehaviourChangeSprite>();
  m->Sprites = {Picture("kite"), Picture("teddy"), Picture("gift")};
  // The index wraps after the third picture, so the fourth run shows kite again.
  const char* expected[] = {"kite", "teddy", "gift", "kite", "teddy"};
  for (const char* name : expected) {
    RunToEnd(*m);
    EXPECT_EQ(box->GetComponent<engine::SpriteRenderer>()->GetSprite(), Picture(name));
  }
}

TEST_F(BehaviourMembersTest, ChangeSpriteWithAnimationShrinksSwapsAndGrowsBack) {
  auto box = Prop("Box");
  auto m = box->AddComponent<BehaviourChangeSprite>();
  m->Sprites = {Picture("kite")};
  m->UseAnim = true;
  m->ActionDelayInMs = 200;
  const double start = NowMs();
  auto run = m->Run();
  // 200 ms of delay and 300 ms of shrinking lead up to the swap at 500 ms; one more frame makes
  // sure it has been reached.
  RunMs(200 + 300 + kFrameMs);
  EXPECT_NEAR(FirstAt("Box:sprite") - start, 500, 2 * kFrameMs);
  EXPECT_LT(box->transform()->LocalScale().x, 0.05f) << "shrunk away for the swap";
  RunMs(1000);
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_NEAR(box->transform()->LocalScale().x, 1.0f, 0.01f);
}

TEST_F(BehaviourMembersTest, ChangeSpriteDrawsOnTheNamedTarget) {
  auto box = Prop("Box");
  auto target = Prop("Target");
  auto m = box->AddComponent<BehaviourChangeSprite>();
  m->TargetGameObject = target->GetComponent<engine::SpriteRenderer>();
  m->Sprites = {Picture("kite")};
  RunToEnd(*m);
  EXPECT_EQ(target->GetComponent<engine::SpriteRenderer>()->GetSprite(), Picture("kite"));
  EXPECT_EQ(box->GetComponent<engine::SpriteRenderer>()->GetSprite(), Picture("ball"));
}

TEST_F(BehaviourMembersTest, ChangeSpriteWithoutPicturesWarnsOnceARunAndGoesOn) {
  auto m = Prop("Box")->AddComponent<BehaviourChangeSprite>();
  m->OnClickSound = engine::AudioClip::LoadAsset("audio/boing");
  RunToEnd(*m);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("BehaviourChangeSprite on 'Box'"), std::string::npos) << warnings[0];
  EXPECT_FALSE(m->IsRunning());
  EXPECT_EQ(Count("sound:audio/boing"), 1) << "the sound part still plays";
  m->Sprites = {Picture("kite"), Picture("teddy")};
  RunToEnd(*m);
  // After one run with two pictures the next index is 1, which a list of one does not have. That
  // run warns, the second warning in all, and the run after it shows gift.
  m->Sprites = {Picture("gift")};  // shortened while the next index points past its end
  RunToEnd(*m);
  EXPECT_EQ(warnings.size(), 2u);
  RunToEnd(*m);
  EXPECT_EQ(m->gameObject()->GetComponent<engine::SpriteRenderer>()->GetSprite(), Picture("gift"));
}

TEST_F(BehaviourMembersTest, PlayParticleStopsAfterItsLengthOrLeavesThemPlaying) {
  // The run lasts the larger of action delay plus length and the sound delay: {200, 0, 600} gives
  // 600, and {200, 300, 0} gives 500. With a length of 0 the particles are left playing.
  const struct {
    int delayMs, lengthMs, soundDelayMs;
    double expectedMs;
    bool playingAfter;
  } cases[] = {
      {200, 0, 0, 200, true},
      {200, 0, 600, 600, true},
      {200, 300, 0, 500, false},
  };
  for (const auto& c : cases) {
    auto box = Prop("Box");
    auto m = box->AddComponent<BehaviourPlayParticle>();
    m->ParticleSystem = StoppedParticles(box);
    m->ActionDelayInMs = c.delayMs;
    m->ActionLengthInMs = c.lengthMs;
    m->SoundDelayInMsec = c.soundDelayMs;
    EXPECT_NEAR(RunToEnd(*m), c.expectedMs, 2 * kFrameMs) << c.delayMs << "/" << c.lengthMs << "/" << c.soundDelayMs;
    EXPECT_EQ(m->ParticleSystem->IsPlaying(), c.playingAfter) << c.lengthMs;
    engine::Destroy(box);
  }
}

TEST_F(BehaviourMembersTest, RotateTurnsClockwiseFullTurnsInItsDuration) {
  for (const int count : {1, 2}) {
    auto box = Prop("Box");
    auto m = box->AddComponent<BehaviourRotate>();
    m->Count = count;
    lines.clear();
    auto run = m->Run();
    RunMs(100);
    // Clockwise is negative about z and the angle is read as 0 to 360. At an even speed, 100 of
    // 3000 ms would be 12 degrees for one turn or 24 for two, read as 348 or 336.
    const float early = box->transform()->LocalEulerAngles().z;
    EXPECT_GT(early, 180.0f) << "a small clockwise turn reads just under 360";
    RunMs(2950);
    EXPECT_TRUE(run.IsCompleted());
    const float end = box->transform()->LocalEulerAngles().z;
    EXPECT_TRUE(end < 0.5f || end > 359.5f) << end;
    EXPECT_EQ(Count("Box:rotate"), 1);
    engine::Destroy(box);
  }
}

TEST_F(BehaviourMembersTest, RotateRunEndsAfterItsDuration) {
  auto m = Prop("Box")->AddComponent<BehaviourRotate>();
  // The first run uses the default fields; the second expects 500 ms of delay plus 1250 ms of
  // turning, 1750 in all.
  EXPECT_NEAR(RunToEnd(*m), 3000, 2 * kFrameMs);
  m->DelayRotateInMs = 500;
  m->Duration = 1.25f;
  EXPECT_NEAR(RunToEnd(*m), 1750, 2 * kFrameMs);
}

TEST_F(BehaviourMembersTest, TalkSaysItsWordOnlyWithVoiceoverOnAndANameSet) {
  auto m = Prop("Box")->AddComponent<BehaviourTalk>();
  m->Talks.AudioFileName = "hello";
  m->SoundDelayInMsec = 300;
  GlobalSettings::VoiceoverOn = false;
  // With voiceover off the run still waits out its sound delay and only the word is left out.
  EXPECT_NEAR(RunToEnd(*m), 300, 2 * kFrameMs);
  EXPECT_FALSE(m->IsRunning());
  EXPECT_EQ(Count("sound:Talks/hello_english"), 0);
  GlobalSettings::VoiceoverOn = true;
  const double start = NowMs();
  EXPECT_NEAR(RunToEnd(*m), 300 + LengthMs("Talks/hello_english"), 2 * kFrameMs);
  EXPECT_NEAR(FirstAt("sound:Talks/hello_english") - start, 300, 2 * kFrameMs);
  m->Talks.AudioFileName.clear();
  RunToEnd(*m);
  EXPECT_EQ(Count("sound:Talks/hello_english"), 1);
}

TEST_F(BehaviourMembersTest, DestroyAndSetInactiveActOnTheirOwnObjectAfterTheirDelay) {
  auto doomed = Prop("Doomed");
  auto destroy = doomed->AddComponent<BehaviourDestroy>();
  destroy->DelayMs = 400;
  auto hiding = Prop("Hiding");
  auto inactive = hiding->AddComponent<BehaviourSetInactive>();
  inactive->DelayMs = 400;
  auto d = destroy->Run();
  auto i = inactive->Run();
  // The checks at about 300 and 500 ms stand on either side of the 400 ms delay. The shared
  // pointers keep both objects readable after doomed is destroyed.
  RunMs(300);
  EXPECT_FALSE(doomed->IsDestroyed());
  EXPECT_TRUE(hiding->ActiveSelf());
  RunMs(200);
  EXPECT_TRUE(doomed->IsDestroyed());
  EXPECT_FALSE(hiding->ActiveSelf());
  EXPECT_TRUE(d.IsCompleted() && i.IsCompleted());
  EXPECT_FALSE(destroy->IsRunning());
}

TEST_F(BehaviourMembersTest, MissingPartFailsTheRunClearsTheFlagAndNamesTheObject) {
  const struct {
    const char* label;
    std::function<std::shared_ptr<BehaviourBase>(const std::shared_ptr<engine::GameObject>&)> add;
    const char* part;
  } cases[] = {
      {"anim and sound", [](const auto& o) { return o->template AddComponent<BehaviourAnimAndSound>(); }, "Animator"},
      {"change sprite",
       [](const auto& o) {
         auto m = o->template AddComponent<BehaviourChangeSprite>();
         // A picture is set because a run with an empty list only warns, and here it has to get as
         // far as needing the renderer.
         m->Sprites = {kit_fixture::KitTest::Picture("kite")};
         return m;
       },
       "SpriteRenderer"},
      {"particles", [](const auto& o) { return o->template AddComponent<BehaviourPlayParticle>(); }, "ParticleSystem"},
  };
  for (const auto& c : cases) {
    auto m = c.add(Prop("Bare", true));
    // The failure is stored in the task and comes out of Result, not out of Run. The second
    // attempt must fail in the same way, which shows that the first did not leave the member
    // marked as running.
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto run = m->Run();
      RunMs(100);
      ASSERT_TRUE(run.IsCompleted()) << c.label;
      try {
        run.Result();
        ADD_FAILURE() << c.label << ": no failure";
      } catch (const MissingComponentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Bare'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
      }
      EXPECT_FALSE(m->IsRunning()) << c.label << ": the next tap must run again";
    }
  }
}

TEST_F(BehaviourMembersTest, MembersOfADestroyedObjectEndQuietly) {
  for (const auto& member : kMembers) {
    auto box = Prop(member.label);
    auto m = member.add(box);
    auto run = m->Run();
    RunFrames(2);
    engine::Destroy(box);
    // Dropping the test's own pointer means it does not keep the component alive while the run,
    // two frames in, is still waiting. The 3500 ms then outlast the delays, so a run that trips
    // over the lost object has time to show it as a fault or a log line.
    m.reset();
    RunMs(3500);
    EXPECT_TRUE(run.IsCompleted()) << member.label;
    EXPECT_FALSE(run.IsFaulted()) << member.label;
  }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
