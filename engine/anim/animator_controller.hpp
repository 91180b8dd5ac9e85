#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // null: the state holds the captured pose
  float speed = 1;
  bool loop = true;
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;

  // Index in `states`, or -1.
  int FindState(std::string_view stateName) const;
};

// Layers of named states, read from assets/anim/<name>.json. Later layers are applied after
// earlier ones, so they win on properties both animate.
class AnimatorController {
 public:
  // Throws AnimationDataError naming `label` for a malformed file. A state's clip may be
  // inline or a path ("anim/clips/jump"); a missing clip file is a warning and leaves the
  // state without motion.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& label);
  // "anim/character" -> assets/anim/character.json, cached; null (and logged) when bad.
  static std::shared_ptr<AnimatorController> LoadAsset(std::string_view path);
  static void ClearCache();

  const std::string& Name() const { return _name; }
  const std::vector<AnimatorLayer>& Layers() const { return _layers; }

  // True the first time a state name is asked for and not found, so its warning comes once.
  bool FirstMissOf(const std::string& stateName) { return _missed.insert(stateName).second; }

 private:
  std::string _name;
  std::vector<AnimatorLayer> _layers;
  std::set<std::string> _missed;
};

}  // namespace engine
