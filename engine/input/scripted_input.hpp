#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/input_script.hpp"

namespace engine {

// Plays an input file through Input::PushEvent, the path real input takes, so what a headless
// run drives is what a child does. Each action is written to the trace as `input`.
//
// A script's "touch" fingers name fingers; like the platform's, the ids the game sees are the
// lowest free ones when each finger comes down.
class ScriptedInput {
 public:
  // Screen pixels (bottom-left origin) of the object a target names, or nothing when no such
  // object is active. Without a resolver only pixel targets can be played.
  using TargetResolver = std::function<std::optional<Vector2>(const std::string& nameOrPath)>;
  static void SetTargetResolver(TargetResolver resolver);

  // Replaces the script being played; times count from Engine::Init, so load after it.
  // Throws InputFileError and keeps the previous script when the file is bad.
  static void Load(const std::string& path);
  static void Load(const nlohmann::json& document, const std::string& sourceName);
  static void Clear();

  // Input phase, before Input::BeginFrame: pushes what is due in this frame.
  static void Step();
};

}  // namespace engine
