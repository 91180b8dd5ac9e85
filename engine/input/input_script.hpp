#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// An input file that cannot be played; the text names the file, the event and the fault.
class InputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where an action happens: an object's name or path (found when the action is due), or
// screen pixels with a bottom-left origin.
struct InputTarget {
  std::optional<std::string> nameOrPath;
  Vector2 pixels;
  nlohmann::json spec;  // as written, for the trace
};

// One checked event of an input file.
struct ScriptEvent {
  enum class Action { Tap, Drag, Touch, Mouse, Key };
  enum class TouchPhaseName { Began, Moved, Ended, Canceled };

  std::optional<double> atMs;           // unscaled time since start
  std::optional<std::int64_t> atFrame;  // the engine's frame count, first frame 1
  Action action = Action::Tap;
  InputTarget target;             // tap, touch, mouse, and the start of a drag
  std::optional<InputTarget> to;  // drag
  double dragMs = 0;
  int finger = 0;  // touch
  TouchPhaseName phase = TouchPhaseName::Began;
  bool mouseDown = false;
  bool hasTarget = true;  // false for a key, or a mouse up where the mouse rests
};

// Reads {"events": [...]}; throws InputFileError. `sourceName` names the file in errors.
std::vector<ScriptEvent> ParseInputScript(const nlohmann::json& document, const std::string& sourceName);
std::vector<ScriptEvent> ReadInputScriptFile(const std::string& path);

}  // namespace engine
