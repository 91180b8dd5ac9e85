/*
 * Turns the JSON of an input script into a list of checked ScriptEvents, or throws an
 * InputFileError that names the source, the event's index and the fault. A file is read whole,
 * parsed, and handed to the same routine that takes a ready-made document; that routine gives each
 * array entry a reader of its own, whose error prefix is fixed up front. For one event the field
 * names are checked first, then the time, then that exactly one action is present, and last that
 * action's own fields. The first fault ends everything, so a caller gets the full list or none of
 * it. Object names are only stored here, not looked up.
 */
#include "engine/input/input_script.hpp"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Beyond any screen: far enough off it for a finger that slides out, near enough that
// the world's drag arithmetic stays finite.
constexpr double kPixelLimit = 100000;
// About eleven days of play: later than any run, early enough for the frame clock.
constexpr double kTimeLimitMs = 1e9;

// Checks for one event. The methods that fill a ScriptEvent write only the fields their action
// uses and leave the rest at the defaults, so those defaults must stay meaningful to the player.
class EventReader {
 public:
  EventReader(std::string source, std::size_t index)
      : _where(std::move(source) + ": events[" + std::to_string(index) + "]: ") {}

  // Does not return, so the code after a failed check may rely on the check having passed.
  [[noreturn]] void Fail(const std::string& what) const { throw InputFileError(_where + what); }

  // Rejects misspelt fields instead of ignoring them: "form" for "from" would otherwise surface
  // only as a missing field. An empty `what` means the event itself and drops the "in ..." part of
  // the message.
  void OnlyFields(const json& object, const std::set<std::string>& allowed, const std::string& what) const {
    for (const auto& [key, value] : object.items())
      if (!allowed.contains(key)) Fail("unknown field '" + key + "'" + (what.empty() ? "" : " in '" + what + "'"));
  }

  // The reference points into `object`, so it is good only while the document lives.
  const json& Require(const json& object, const std::string& key, const std::string& what) const {
    if (!object.contains(key)) Fail("'" + what + "' needs '" + key + "'");
    return object.at(key);
  }

  InputTarget Target(const json& j, const std::string& what) const {
    InputTarget t;
    // Kept before any check, exactly as written, because the trace later shows the target in the
    // script's own terms.
    t.spec = j;
    if (j.is_string() && !j.get<std::string>().empty()) {
      t.nameOrPath = j.get<std::string>();
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
      const double x = j[0].get<double>(), y = j[1].get<double>();
      // Written as a negated "within" test so that a NaN, which fails every comparison, is
      // rejected too. [200000, 10] fails on x; [-40, 10] passes, since a point off the screen is
      // allowed.
      if (!(std::fabs(x) <= kPixelLimit && std::fabs(y) <= kPixelLimit))
        Fail("'" + what + "' must lie within " + std::to_string(static_cast<int>(kPixelLimit)) +
             " pixels of the screen either way; got " + j.dump());
      t.pixels = {static_cast<float>(x), static_cast<float>(y)};
    } else {
      Fail("'" + what + "' must be an object name or path, or [x, y] in pixels; got " + j.dump());
    }
    return t;
  }

  // Shared by 'at_ms' and a drag's 'ms'. The upper bound is spelled out in the message, here and
  // in Time, so a change to kTimeLimitMs must be made in those texts as well.
  double Milliseconds(const json& v, const std::string& what) const {
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= kTimeLimitMs))
      Fail(what + " must be a number of milliseconds from 0 to 1000000000; got " + v.dump());
    return v.get<double>();
  }

  // Sets exactly one of atMs and atFrame. The player depends on this: when atMs is absent it reads
  // atFrame without a check.
  void Time(const json& e, ScriptEvent& out) const {
    const bool ms = e.contains("at_ms"), frame = e.contains("at_frame");
    if (ms && frame) Fail("has both 'at_ms' and 'at_frame'");
    if (!ms && !frame) Fail("needs 'at_ms' or 'at_frame'");
    if (ms) {
      const auto& v = e["at_ms"];
      out.atMs = Milliseconds(v, "'at_ms'");
    } else {
      const auto& v = e["at_frame"];
      // 5.0 is refused, as JSON holds it as a floating-point number. An unsigned value too big for
      // int64 turns negative in the conversion (18446744073709551615 becomes -1) and is caught by
      // the test against 0.
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > kTimeLimitMs)
        Fail("'at_frame' must be a whole number from 0 to 1000000000; got " + v.dump());
      out.atFrame = v.get<std::int64_t>();
    }
  }

  void Drag(const json& j, ScriptEvent& out) const {
    if (!j.is_object()) Fail("'drag' must be {\"from\": ..., \"to\": ..., \"ms\": ...}");
    OnlyFields(j, {"from", "to", "ms"}, "drag");
    out.target = Target(Require(j, "from", "drag"), "from");
    out.to = Target(Require(j, "to", "drag"), "to");
    out.dragMs = Milliseconds(Require(j, "ms", "drag"), "'ms' of 'drag'");
  }

  void Touch(const json& j, ScriptEvent& out) const {
    if (!j.is_object()) Fail("'touch' must be {\"finger\": ..., \"phase\": ..., \"pos\": ...}");
    OnlyFields(j, {"finger", "phase", "pos"}, "touch");
    const auto& finger = Require(j, "finger", "touch");
    // The upper bound keeps the value within an int for the conversion below. Refusing negatives
    // keeps script fingers apart from the negative ids the player hands to taps and drags.
    if (!finger.is_number_integer() || finger.get<std::int64_t>() < 0 || finger.get<std::int64_t>() > 1000000)
      Fail("'finger' of 'touch' must be a whole number, 0 or more");
    out.finger = finger.get<int>();
    const auto& phase = Require(j, "phase", "touch");
    // A phase that is not a string becomes an empty name, matches no branch and ends in the same
    // failure as an unknown word, with the original value in the message.
    const std::string name = phase.is_string() ? phase.get<std::string>() : std::string{};
    if (name == "began")
      out.phase = ScriptEvent::TouchPhaseName::Began;
    else if (name == "moved")
      out.phase = ScriptEvent::TouchPhaseName::Moved;
    else if (name == "ended")
      out.phase = ScriptEvent::TouchPhaseName::Ended;
    else if (name == "cancelled" || name == "canceled")
      out.phase = ScriptEvent::TouchPhaseName::Canceled;
    else
      Fail(
          "'phase' of 'touch' must be began, moved, ended or cancelled (a finger at rest is stationary by itself); "
          "got " +
          phase.dump());
    out.target = Target(Require(j, "pos", "touch"), "pos");
  }

  void Mouse(const json& j, ScriptEvent& out) const {
    if (!j.is_object()) Fail("'mouse' must be {\"button\": \"down\" or \"up\", \"pos\": ...}");
    OnlyFields(j, {"button", "pos"}, "mouse");
    const auto& button = Require(j, "button", "mouse");
    // Compares the JSON value itself, so a number or null is simply unequal to both words and
    // fails here without a type error.
    if (button != "down" && button != "up")
      Fail("'button' of 'mouse' must be \"down\" or \"up\"; got " + button.dump());
    out.mouseDown = button == "down";
    // A press must say where; a release may leave it out, and then happens wherever the mouse is
    // when the event fires.
    if (j.contains("pos"))
      out.target = Target(j["pos"], "pos");
    else if (out.mouseDown)
      Fail("'mouse' down needs 'pos'");
    else
      out.hasTarget = false;
  }

 private:
  std::string _where;
};

// The action table drives both the search for the action and the wording of errors. A new action
// needs an entry there, its name in the list of allowed fields, and a case in the switch.
ScriptEvent ReadEvent(const json& e, const EventReader& r) {
  if (!e.is_object()) r.Fail("expected an object, got " + e.dump());
  static const std::vector<std::pair<std::string, ScriptEvent::Action>> actions = {
      {"tap", ScriptEvent::Action::Tap},
      {"drag", ScriptEvent::Action::Drag},
      {"touch", ScriptEvent::Action::Touch},
      {"mouse", ScriptEvent::Action::Mouse},
      {"key", ScriptEvent::Action::Key}};
  r.OnlyFields(e, {"at_ms", "at_frame", "tap", "drag", "touch", "mouse", "key"}, "");
  ScriptEvent out;
  r.Time(e, out);
  std::string found;
  for (const auto& [name, action] : actions) {
    if (!e.contains(name)) continue;
    // Two actions in one event have no defined order, so they are refused; they can be written as
    // two events with the same time.
    if (!found.empty()) r.Fail("has more than one action ('" + found + "' and '" + name + "')");
    found = name;
    out.action = action;
  }
  if (found.empty()) r.Fail("needs one action: tap, drag, touch, mouse or key");
  // Indexing a const JSON object requires the key to exist; the loop above has established that
  // for the chosen action.
  switch (out.action) {
    case ScriptEvent::Action::Tap:
      out.target = r.Target(e["tap"], "tap");
      break;
    case ScriptEvent::Action::Drag:
      r.Drag(e["drag"], out);
      break;
    case ScriptEvent::Action::Touch:
      r.Touch(e["touch"], out);
      break;
    case ScriptEvent::Action::Mouse:
      r.Mouse(e["mouse"], out);
      break;
    case ScriptEvent::Action::Key:
      if (e["key"] != "back") r.Fail("'key' must be \"back\"; got " + e["key"].dump());
      out.hasTarget = false;
      break;
  }
  return out;
}

}  // namespace

std::vector<ScriptEvent> ParseInputScript(const json& document, const std::string& sourceName) {
  if (!document.is_object() || !document.contains("events") || !document["events"].is_array())
    throw InputFileError(sourceName + ": expected {\"events\": [ ... ]}");
  std::vector<ScriptEvent> events;
  const auto& list = document["events"];
  // The index counts from 0, so an error in the third entry reads "events[2]".
  for (std::size_t i = 0; i < list.size(); ++i) events.push_back(ReadEvent(list[i], EventReader(sourceName, i)));
  return events;
}

std::vector<ScriptEvent> ReadInputScriptFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw InputFileError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  json document;
  // Only the parse is guarded; faults in the content are raised afterwards as InputFileError with
  // the event's place in them.
  try {
    document = json::parse(text.str());
  } catch (const json::exception& e) {
    // Syntax, and also numbers beyond any double (1e999).
    throw InputFileError(path + ": not valid JSON: " + e.what());
  }
  return ParseInputScript(document, path);
}

}  // namespace engine
