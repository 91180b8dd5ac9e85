#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/trace.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "src/core/entities/entity_base.hpp"
#include "src/core/entities/talk_bubble_controller.hpp"
#include "src/core/input/tag_system.hpp"
#include "src/core/input/taggable.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/settings/global_settings.hpp"
#include "support/engine_fixture.hpp"

namespace character_fixture {

// EntityBase with its running flag in view.
class TestCharacter : public EntityBase {
 public:
  bool Running() const { return IsRunning; }
  void AllowOverlap() { OnlyOneOnimationAtOnce = false; }
};

// Characters with and without speech bubbles, tapped by raising the touch event with a made-up
// gesture record; the trace is kept as "object:state" and "sound:clip" lines with their times.
class CharacterTest : public testing_support::EngineTest {
 protected:
  struct Line {
    std::string what;
    double atMs;
  };

  void SetUp() override {
    EngineTest::SetUp();
    TalkBubbleController::ActiveInstance = nullptr;
    GlobalSettings::VoiceoverOn = true;
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      const double at = engine::Time::UnscaledTimeSinceStart() * 1000.0;
      const std::string kind = line["kind"];
      if (kind == "anim_state")
        lines.push_back({line["object"].get<std::string>() + ":" + line["state"].get<std::string>(), at});
      if (kind == "sound_played") lines.push_back({"sound:" + line["clip"].get<std::string>(), at});
    });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    GlobalSettings::ResetToDefaults();
    TalkBubbleController::ActiveInstance = nullptr;
    EngineTest::TearDown();
  }

  static void Tag(const std::shared_ptr<engine::GameObject>& o, const std::string& tag) {
    auto taggable = o->AddComponent<Taggable>();
    taggable->Tags = {tag};  // its own registration ran before the tag was set
    TagSystem::AddGameobjectTags(*taggable);
  }

  // A character with the tap sound "audio/boing"; with a bubble, the child "talkBubble" says
  // "hello" when tapped.
  std::shared_ptr<TestCharacter> Character(const std::string& name, bool withBubble = true,
                                           const std::string& tag = "") {
    auto o = engine::GameObject::Create(name);
    if (!tag.empty()) Tag(o, tag);
    o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/character"));
    if (withBubble) {
      auto bubble = engine::GameObject::Create("talkBubble", o->transform());
      Tag(bubble, "talkBubble");
      bubble->AddComponent<engine::SpriteRenderer>();
      bubble->AddComponent<engine::Animator>()->SetController(
          engine::AnimatorController::LoadAsset("anim/talk_bubble"));
      bubble->AddComponent<TalkBubbleController>()->Talks.AudioFileName = "hello";
    }
    auto character = o->AddComponent<TestCharacter>();
    character->OnClickSound = engine::AudioClip::LoadAsset("audio/boing");
    return character;
  }
  static std::shared_ptr<TalkBubbleController> BubbleOf(const std::shared_ptr<TestCharacter>& c) {
    return c->transform()->GetChild(0)->gameObject()->GetComponent<TalkBubbleController>();
  }
  static std::int32_t Id(const std::shared_ptr<engine::GameObject>& o) {
    return static_cast<std::int32_t>(o->transform()->GetInstanceID());
  }
  static std::int32_t Id(const std::shared_ptr<engine::Component>& c) { return Id(c->gameObject()); }

  // A gesture that began over `start` and ended over `end`.
  void Touch(std::vector<std::int32_t> start, std::vector<std::int32_t> end,
             engine::TouchPhase phase = engine::TouchPhase::Ended, bool swipe = false) {
    TouchInfo info(0);
    info.Phase = phase;
    info.IsSwipe = swipe;
    info.StartInstancesIds = std::move(start);
    info.EndInstancesIds = std::move(end);
    TouchInspector::OnTouch.Invoke(info);
  }
  void Tap(std::vector<std::int32_t> hits) { Touch(hits, hits); }

  void RunMs(double ms) {
    const double until = engine::Time::UnscaledTimeSinceStart() * 1000.0 + ms;
    while (engine::Time::UnscaledTimeSinceStart() * 1000.0 < until) RunFrames(1);
  }
  double NowMs() const { return engine::Time::UnscaledTimeSinceStart() * 1000.0; }
  long Count(const std::string& what) const {
    return std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.what == what; });
  }
  // When `what` was first traced at or after `fromMs`; -1 when it never was.
  double FirstAt(const std::string& what, double fromMs = 0) const {
    for (const auto& l : lines)
      if (l.what == what && l.atMs >= fromMs) return l.atMs;
    return -1;
  }
  static double LengthMs(const std::string& clip) {
    const auto c =
        clip.rfind("Talks/", 0) == 0 ? engine::AudioClip::LoadResource(clip) : engine::AudioClip::LoadAsset(clip);
    return c ? c->Length() * 1000.0 : 0.0;
  }

  std::vector<Line> lines;
};

}  // namespace character_fixture
