/*
 * Drives the tap components through simulated touches and checks what they show and play. Each
 * test builds props with the fixture's Prop, taps them, advances time by frames or milliseconds,
 * then compares the recorded lines with the expected states and sounds. The two trigger components
 * share their test bodies through a table, while the sound, talk and random-child components have
 * tests of their own. Most tests clear the recorded lines just before the step they measure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kit_fixture.hpp"
#include "src/core/behaviours/activate_random_child.hpp"
#include "src/core/behaviours/behaviour_anim_and_sound.hpp"
#include "src/core/behaviours/behaviour_on_click.hpp"
#include "src/core/behaviours/box_controller.hpp"
#include "src/core/behaviours/play_sound_and_anim_on_touch.hpp"
#include "src/core/behaviours/play_sound_on_touch.hpp"
#include "src/core/behaviours/play_talk_on_start.hpp"

namespace {

// One frame at 60 per second, about 16.7 ms. The timing checks allow two of these, about 33 ms,
// because an event can only happen on a frame.
constexpr double kFrameMs = 1000.0 / 60.0;

class BehaviourTriggersTest : public kit_fixture::KitTest {
 protected:
  // The 500 ms length sets the waits below: 200 ms after a tap a member is still running, 600 ms
  // after it the member is done.
  static std::shared_ptr<BehaviourAnimAndSound> Member(const std::shared_ptr<engine::GameObject>& o,
                                                       const std::string& state) {
    auto m = o->AddComponent<BehaviourAnimAndSound>();
    m->AnimationName = state;
    m->AnimationLengthInMsec = 500;
    return m;
  }
};

// Pairs a label for failure messages with a function that adds the component, so one test body
// covers both triggers. The lambdas need the word template because the type of o depends on auto.
const struct Trigger {
  const char* label;
  std::function<void(const std::shared_ptr<engine::GameObject>&)> add;
} kTriggers[] = {
    {"BoxController", [](const auto& o) { o->template AddComponent<BoxController>(); }},
    {"BehaviourOnClick", [](const auto& o) { o->template AddComponent<BehaviourOnClick>(); }},
};

TEST_F(BehaviourTriggersTest, TapRunsEveryMemberOfItsObjectInComponentOrderAtOnce) {
  for (const auto& trigger : kTriggers) {
    auto box = Prop("Box");
    Member(box, "Talking");
    trigger.add(box);  // the trigger's own place among the components does not matter
    Member(box, "Jumping");
    Member(box, "Bell");
    auto child = Prop("Child", true);
    child->transform()->SetParent(box->transform());
    Member(child, "Eating");  // a child's members are not the object's
    // The trigger must have started before it takes taps. Lines written during this frame are
    // dropped so that only the tap's own effects are compared.
    RunFrames(1);
    lines.clear();
    Tap({Id(box)});
    EXPECT_EQ(What(), (std::vector<std::string>{"Box:Talking", "Box:Jumping", "Box:Bell"})) << trigger.label;
    // At 200 of 500 ms all three members refuse the second tap, so the count stays at 3. By 600 ms
    // each has gone back to "Empty" once, and the next tap makes "Talking" appear a second time.
    RunMs(200);
    Tap({Id(box)});
    EXPECT_EQ(lines.size(), 3u) << trigger.label << ": the members still running refuse";
    RunMs(400);
    EXPECT_EQ(Count("Box:Empty"), 3) << trigger.label;
    Tap({Id(box)});
    EXPECT_EQ(Count("Box:Talking"), 2) << trigger.label;
    engine::Destroy(box);
    // The last tap's runs are still under way when the box goes. Waiting past their 500 ms keeps
    // them out of the next trigger's round.
    RunMs(600);
  }
}

TEST_F(BehaviourTriggersTest, OnlyAFinishedTapThatBeganOnTheObjectCountsAndOnlyOnceStarted) {
  for (const auto& trigger : kTriggers) {
    auto box = Prop("Box");
    auto other = Prop("Other");
    Member(box, "Talking");
    trigger.add(box);
    lines.clear();
    Tap({Id(box)});
    EXPECT_TRUE(lines.empty()) << trigger.label << ": before its start";
    RunFrames(1);
    // None of these four touches may count: one begins on another object, one is only in its Began
    // phase, one carries the final flag, and one never meets the box.
    Touch({Id(other)}, {Id(box)});
    Touch({Id(box)}, {Id(box)}, engine::TouchPhase::Began);
    Touch({Id(box)}, {Id(box)}, engine::TouchPhase::Ended, true);
    Tap({Id(other)});
    EXPECT_TRUE(lines.empty()) << trigger.label;
    // Beginning on the box and ending elsewhere is enough, the mirror image of the first touch
    // above.
    Touch({Id(box)}, {Id(other)});
    EXPECT_EQ(Count("Box:Talking"), 1) << trigger.label << ": the gesture's start decides";
    engine::Destroy(box);
    engine::Destroy(other);
    RunMs(600);
  }
}

TEST_F(BehaviourTriggersTest, TriggerWithoutMembersOrWithAGoneMemberTapsQuietly) {
  auto empty = Prop("Empty");
  empty->AddComponent<BoxController>();
  auto box = Prop("Box");
  auto gone = Member(box, "Talking");
  Member(box, "Jumping");
  box->AddComponent<BehaviourOnClick>();
  RunFrames(1);
  // The member goes only after the trigger has started with it in place, which differs from a
  // member that was never there. The extra frame lets the removal take effect before the tap.
  engine::Destroy(gone);
  RunFrames(1);
  lines.clear();
  Tap({Id(empty)});
  Tap({Id(box)});
  EXPECT_EQ(What(), std::vector<std::string>{"Box:Jumping"});
  RunMs(600);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(BehaviourTriggersTest, FailingMemberIsLoggedAndTheOthersStillRun) {
  auto box = Prop("Box", true);  // no animator for the first member
  box->AddComponent<BehaviourAnimAndSound>();
  auto sounding = box->AddComponent<PlaySoundOnTouch>();
  sounding->Sound = engine::AudioClip::LoadAsset("audio/boing");
  box->AddComponent<BoxController>();
  RunFrames(1);
  Tap({Id(box)});
  RunFrames(2);
  EXPECT_TRUE(Logged("no Animator")) << "the trigger's run ends with its member's failure";
  EXPECT_EQ(Count("sound:audio/boing"), 1);
}

// No frame runs before the first tap, so this component answers even without one, unlike the
// triggers above. The touch with the final flag set adds no third sound.
TEST_F(BehaviourTriggersTest, PlaySoundOnTouchPlaysACopyForEveryTap) {
  auto box = Prop("Box");
  box->AddComponent<PlaySoundOnTouch>()->Sound = engine::AudioClip::LoadAsset("audio/boing");
  Tap({Id(box)});
  RunFrames(2);
  Tap({Id(box)});
  Touch({Id(box)}, {Id(box)}, engine::TouchPhase::Ended, true);
  EXPECT_EQ(Count("sound:audio/boing"), 2);
}

TEST_F(BehaviourTriggersTest, PlaySoundAndAnimOnTouchHoldsItsStateForTheClip) {
  auto box = Prop("Box");
  auto c = box->AddComponent<PlaySoundAndAnimOnTouch>();
  c->Sound = engine::AudioClip::LoadAsset("audio/boing");
  c->AnimationName = "Jumping";
  c->NonAnimationName = "Main";
  const double tap = NowMs();
  Tap({Id(box)});
  // The extra 100 ms is wider than the two-frame tolerance, so the return to "Main" falls inside
  // the wait.
  RunMs(LengthMs("audio/boing") + 100);
  EXPECT_EQ(What(), (std::vector<std::string>{"Box:Jumping", "sound:audio/boing", "Box:Main"}));
  EXPECT_NEAR(FirstAt("Box:Main") - tap, LengthMs("audio/boing"), 2 * kFrameMs);
  lines.clear();
  Tap({Id(box)});
  RunFrames(2);
  Tap({Id(box)});
  EXPECT_EQ(Count("Box:Jumping"), 2) << "no running flag";
}

TEST_F(BehaviourTriggersTest, PlayTalkOnStartSaysItsWordAfterItsDelayWithVoiceoverOn) {
  // The voice-over round comes first and its talker stays alive, so the silent round also shows
  // that it does not speak again. The fixture's TearDown restores the setting.
  for (const bool voiceover : {true, false}) {
    GlobalSettings::VoiceoverOn = voiceover;
    lines.clear();
    auto talker = Prop("Talker")->AddComponent<PlayTalkOnStart>();
    talker->Talks.AudioFileName = "hello";
    talker->SoundDelayInMsec = 400;
    const double created = NowMs();
    RunMs(1000);
    EXPECT_EQ(Count("sound:Talks/hello_english"), voiceover ? 1 : 0);
    if (voiceover) {
      // Accepts roughly 383 to 450 ms: the 400 ms delay plus one frame, give or take two frames.
      EXPECT_NEAR(FirstAt("sound:Talks/hello_english") - created, 400 + kFrameMs, 2 * kFrameMs);
    }
  }
}

TEST_F(BehaviourTriggersTest, ActivateRandomChildActivatesExactlyOneOrWarnsWithoutChildren) {
  std::vector<int> picked(3, 0);
  for (int round = 0; round < 30; ++round) {
    auto parent = engine::GameObject::Create("Choice");
    for (int i = 0; i < 3; ++i) {
      auto child = engine::GameObject::Create("Option" + std::to_string(i), parent->transform());
      // Children start inactive, so one found active later was switched on by the component.
      child->SetActive(false);
    }
    parent->AddComponent<ActivateRandomChild>();
    RunFrames(1);
    int active = 0;
    for (int i = 0; i < 3; ++i)
      if (parent->transform()->GetChild(i)->gameObject()->ActiveSelf()) {
        ++active;
        ++picked[i];
      }
    EXPECT_EQ(active, 1);
    engine::Destroy(parent);
  }
  // With an even draw, an option would be missed in all 30 rounds with a chance of (2/3)^30, about
  // 5 in a million.
  for (int i = 0; i < 3; ++i) EXPECT_GT(picked[i], 0) << "option " << i << " never drawn";
  engine::GameObject::Create("Lonely")->AddComponent<ActivateRandomChild>();
  RunFrames(1);
  // Exactly one warning also proves that the 30 rounds with children gave none.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("ActivateRandomChild on 'Lonely'"), std::string::npos) << warnings[0];
}

}  // namespace
