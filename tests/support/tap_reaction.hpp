#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// A reaction of a scene object to a tap, read from the trace: its sound, its animator state, a
// tap behaviour's step, a component event, or a background picture coming or going. The
// ambient clips are no answer.
inline bool IsTapReaction(const nlohmann::json& line) {
  const std::string kind = line["kind"];
  const std::string object = line.value("object", "");
  if (kind == "sound_played" || kind == "anim_state" || kind == "behaviour") return object != "AudioBackground";
  if (kind == "event") return line["type"] != "GlobalSettingsChanged";
  if (kind == "object_created" || kind == "object_destroyed") return object.rfind("Background", 0) == 0;
  return false;
}

}  // namespace testing_support
