/*
 * Plays a checked script by pushing input events at the frame or time each entry asks for. All
 * state sits in one static PlayerState, which loading or clearing replaces except for the target
 * resolver. Each Step first advances the drags already under way and then fires the entries that
 * have come due, in file order. Firing resolves the target, queues the events and writes one trace
 * line; a drag also leaves a record behind for later Steps to move and lift.
 */
#include "engine/input/scripted_input.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

using nlohmann::json;

// A drag whose finger is down. Both ends are fixed when it starts, so it does not follow an object
// that moves meanwhile.
struct ActiveDrag {
  std::int64_t platformFinger;
  Vector2 from, to;
  double startMs, durationMs;
  // Set in the frame that moved the finger to its end; the next Step lifts it and drops the
  // record.
  bool arrived = false;
};

struct PlayerState {
  std::vector<ScriptEvent> events;
  // Parallel to `events`, one flag for each, so the two must be replaced together.
  std::vector<bool> fired;
  std::vector<ActiveDrag> drags;
  // Taps and drags get platform finger ids of their own, apart from the script's fingers.
  std::int64_t nextGestureFinger = -1;
  ScriptedInput::TargetResolver resolver;
};

PlayerState& State() {
  static PlayerState state;
  return state;
}

double NowMs() { return Time::UnscaledTimeSinceStart() * 1000.0; }

// Both tests are "at or after", so an entry whose moment falls between two frames, or in a long
// one, still fires at the next Step.
bool IsDue(const ScriptEvent& e) {
  // A little slack: frame times summed in floating point land a hair short of round values.
  if (e.atMs) return *e.atMs <= NowMs() + 1e-6;
  return Time::FrameCount() >= *e.atFrame;
}

// Empty when the resolver finds nothing or none is set. Pixel targets cannot fail.
std::optional<Vector2> Resolve(const InputTarget& target) {
  if (!target.nameOrPath) return target.pixels;
  const auto& resolver = State().resolver;
  return resolver ? resolver(*target.nameOrPath) : std::nullopt;
}

json ToJson(Vector2 v) { return json::array({v.x, v.y}); }

void Push(InputEvent::Kind kind, Vector2 position, std::int64_t platformFinger = 0) {
  InputEvent e;
  e.kind = kind;
  e.position = position;
  e.platformFinger = platformFinger;
  Input::PushEvent(e);
}

const char* ActionName(ScriptEvent::Action action) {
  switch (action) {
    case ScriptEvent::Action::Tap:
      return "tap";
    case ScriptEvent::Action::Drag:
      return "drag";
    case ScriptEvent::Action::Touch:
      return "touch";
    case ScriptEvent::Action::Mouse:
      return "mouse";
    case ScriptEvent::Action::Key:
      return "key";
  }
  return "";
}

const char* PhaseName(ScriptEvent::TouchPhaseName phase) {
  switch (phase) {
    case ScriptEvent::TouchPhaseName::Began:
      return "began";
    case ScriptEvent::TouchPhaseName::Moved:
      return "moved";
    case ScriptEvent::TouchPhaseName::Ended:
      return "ended";
    case ScriptEvent::TouchPhaseName::Canceled:
      return "cancelled";
  }
  return "";
}

InputEvent::Kind FingerKind(ScriptEvent::TouchPhaseName phase) {
  switch (phase) {
    case ScriptEvent::TouchPhaseName::Began:
      return InputEvent::Kind::FingerDown;
    case ScriptEvent::TouchPhaseName::Moved:
      return InputEvent::Kind::FingerMove;
    case ScriptEvent::TouchPhaseName::Ended:
      return InputEvent::Kind::FingerUp;
    case ScriptEvent::TouchPhaseName::Canceled:
      return InputEvent::Kind::FingerCancel;
  }
  return InputEvent::Kind::FingerCancel;
}

// The far edges are outside: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is not.
bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Input::ScreenWidth()) &&
         p.y < static_cast<float>(Input::ScreenHeight());
}

// On failure `out` is left alone and the caller must push nothing. The off-screen test applies to
// named objects only; pixel targets may lie outside, as for a finger that slides off the edge.
bool ResolveOrWarn(const ScriptEvent& e, const InputTarget& target, Vector2& out) {
  const std::string when = " for the scripted " + std::string(ActionName(e.action)) + " at " +
                           std::to_string(static_cast<long long>(NowMs())) + " ms";
  const auto pos = Resolve(target);
  if (!pos) {
    Log::Warning("Input: no active object '" + *target.nameOrPath + "'" + when + "; skipped");
    return false;
  }
  // A finger cannot reach an object outside the screen, so neither can the script.
  if (target.nameOrPath && !OnScreen(*pos)) {
    Log::Warning("Input: '" + *target.nameOrPath + "' is off screen at " + ToJson(*pos).dump() + when +
                 "; it touches nothing");
    return false;
  }
  out = *pos;
  return true;
}

// Returns early when a target fails, before anything is queued or traced, so an "input" line in
// the trace means the events were pushed.
void Fire(const ScriptEvent& e) {
  auto& s = State();
  json trace = {{"action", ActionName(e.action)}};
  // Stands as the position for entries without a target, such as a mouse release with no 'pos'.
  Vector2 pos = Input::MousePosition();
  if (e.hasTarget) {
    if (!ResolveOrWarn(e, e.target, pos)) return;
    trace["target"] = e.target.spec;
    trace["pos"] = ToJson(pos);
  }
  switch (e.action) {
    case ScriptEvent::Action::Tap: {
      // Counts downwards: the first gesture gets -1, the next -2. Overlapping taps and drags
      // therefore never share a finger.
      const auto finger = s.nextGestureFinger--;
      // Down and up queue together; Input shows them in consecutive frames.
      Push(InputEvent::Kind::FingerDown, pos, finger);
      Push(InputEvent::Kind::FingerUp, pos, finger);
      break;
    }
    case ScriptEvent::Action::Drag: {
      Vector2 to;
      // The end is resolved before the finger goes down; the other way round, a missing end object
      // would leave a finger pressed with no drag to lift it.
      if (!ResolveOrWarn(e, *e.to, to)) return;
      trace["to"] = ToJson(to);
      const auto finger = s.nextGestureFinger--;
      Push(InputEvent::Kind::FingerDown, pos, finger);
      s.drags.push_back({finger, pos, to, NowMs(), e.dragMs});
      break;
    }
    case ScriptEvent::Action::Touch:
      trace["finger"] = e.finger;
      trace["phase"] = PhaseName(e.phase);
      Push(FingerKind(e.phase), pos, e.finger);
      break;
    case ScriptEvent::Action::Mouse: {
      trace["button"] = e.mouseDown ? "down" : "up";
      InputEvent m;
      m.kind = e.mouseDown ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      m.position = pos;
      Input::PushEvent(m);
      break;
    }
    case ScriptEvent::Action::Key: {
      trace["target"] = "back";
      InputEvent k;
      k.kind = InputEvent::Kind::KeyDown;
      k.key = KeyCode::Escape;
      Input::PushEvent(k);
      break;
    }
  }
  Trace::Emit("input", std::move(trace));
}

// A drag moves once a frame along its line, reaches its end when its time is up, and lifts in
// the frame after that.
void AdvanceDrags() {
  auto& drags = State().drags;
  for (auto it = drags.begin(); it != drags.end();) {
    if (it->arrived) {
      Push(InputEvent::Kind::FingerUp, it->to, it->platformFinger);
      it = drags.erase(it);
      continue;
    }
    // A drag of 200 ms begun at 1000 ms is a quarter of the way at 1050 ms and held at its end
    // from 1200 ms on. A duration of 0 skips the division and arrives at the first advance.
    const double t = it->durationMs <= 0 ? 1.0 : std::min(1.0, (NowMs() - it->startMs) / it->durationMs);
    Push(InputEvent::Kind::FingerMove, Vector2::Lerp(it->from, it->to, static_cast<float>(t)), it->platformFinger);
    it->arrived = t >= 1.0;
    ++it;
  }
}

void Replace(std::vector<ScriptEvent> events) {
  auto& s = State();
  // Must come before the move below, which takes the contents of `events` and with them its size.
  s.fired.assign(events.size(), false);
  s.events = std::move(events);
  s.drags.clear();
  s.nextGestureFinger = -1;
}

}  // namespace

void ScriptedInput::SetTargetResolver(TargetResolver resolver) { State().resolver = std::move(resolver); }

// The file is read and checked before Replace is entered, so an exception leaves the current
// script playing.
void ScriptedInput::Load(const std::string& path) { Replace(ReadInputScriptFile(path)); }

void ScriptedInput::Load(const nlohmann::json& document, const std::string& sourceName) {
  Replace(ParseInputScript(document, sourceName));
}

void ScriptedInput::Clear() { Replace({}); }

void ScriptedInput::Step() {
  auto& s = State();
  // Comes before the firing loop, so a drag started in this Step only puts its finger down now and
  // makes its first move in the next one.
  AdvanceDrags();
  for (std::size_t i = 0; i < s.events.size(); ++i) {
    if (s.fired[i] || !IsDue(s.events[i])) continue;
    // Marked before firing and whatever the outcome: an entry whose object is not there is skipped
    // for good, not tried again each frame.
    s.fired[i] = true;
    Fire(s.events[i]);
  }
}

}  // namespace engine
