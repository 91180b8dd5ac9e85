#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/trace.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/tag_system.hpp"
#include "src/core/input/taggable.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

// Objects tapped by raising the touch event with a made-up gesture record. The trace is kept
// as timed lines: "object:state" for animator states, "sound:clip", "object:active"/"inactive"
// and "object:<step>" for steps of the tap behaviours.
class TapTest : public EngineTest {
 protected:
  struct Line {
    std::string what;
    double atMs;
  };

  void SetUp() override {
    EngineTest::SetUp();
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      const double at = NowMs();
      const std::string kind = line["kind"];
      if (kind == "anim_state")
        lines.push_back({line["object"].get<std::string>() + ":" + line["state"].get<std::string>(), at});
      if (kind == "sound_played") lines.push_back({"sound:" + line["clip"].get<std::string>(), at});
      if (kind == "object_active")
        lines.push_back(
            {line["object"].get<std::string>() + (line["active"].get<bool>() ? ":active" : ":inactive"), at});
      if (kind == "behaviour")
        lines.push_back({line["object"].get<std::string>() + ":" + line["step"].get<std::string>(), at});
    });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    EngineTest::TearDown();
  }

  static void Tag(const std::shared_ptr<engine::GameObject>& o, const std::string& tag) {
    auto taggable = o->AddComponent<Taggable>();
    taggable->Tags = {tag};  // its own registration ran before the tag was set
    TagSystem::AddGameobjectTags(*taggable);
  }
  static std::int32_t Id(const std::shared_ptr<engine::GameObject>& o) {
    return static_cast<std::int32_t>(o->transform()->GetInstanceID());
  }
  static std::int32_t Id(const std::shared_ptr<engine::Component>& c) { return Id(c->gameObject()); }

  // A gesture that began over `start` and ended over `end`.
  static void Touch(std::vector<std::int32_t> start, std::vector<std::int32_t> end,
                    engine::TouchPhase phase = engine::TouchPhase::Ended, bool swipe = false) {
    TouchInfo info(0);
    info.Phase = phase;
    info.IsSwipe = swipe;
    info.StartInstancesIds = std::move(start);
    info.EndInstancesIds = std::move(end);
    TouchInspector::OnTouch.Invoke(info);
  }
  static void Tap(std::vector<std::int32_t> hits) { Touch(hits, hits); }

  static double NowMs() { return engine::Time::UnscaledTimeSinceStart() * 1000.0; }
  void RunMs(double ms) {
    const double until = NowMs() + ms;
    while (NowMs() < until) RunFrames(1);
  }
  long Count(const std::string& what) const {
    return std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.what == what; });
  }
  // When `what` was first traced at or after `fromMs`; -1 when it never was.
  double FirstAt(const std::string& what, double fromMs = 0) const {
    for (const auto& l : lines)
      if (l.what == what && l.atMs >= fromMs) return l.atMs;
    return -1;
  }
  // How long after `fromMs` `what` was first traced; -1 when it never was.
  double After(const std::string& what, double fromMs) const {
    const double at = FirstAt(what, fromMs);
    return at < 0 ? -1 : at - fromMs;
  }
  std::vector<std::string> What() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.what);
    return out;
  }
  static double LengthMs(const std::string& clip) {
    const auto c =
        clip.rfind("Talks/", 0) == 0 ? engine::AudioClip::LoadResource(clip) : engine::AudioClip::LoadAsset(clip);
    return c ? c->Length() * 1000.0 : 0.0;
  }

  std::vector<Line> lines;
};

}  // namespace testing_support
