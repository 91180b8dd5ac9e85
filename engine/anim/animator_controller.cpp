/*
 * Builds controllers out of JSON, checking structure as it descends: LoadAsset goes through the
 * shared asset cache to FromJson, which reads each layer, then its states, then their clips. The
 * `where` text grows on the way down, so an error names the exact spot. The first malformed value
 * throws and abandons the whole controller; under LoadAsset the cache logs that error and
 * remembers null for the path.
 */
#include "engine/anim/animator_controller.hpp"

#include "engine/anim/detail/anim_data.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw AnimationDataError(where + ": " + what);
}

// A JSON null gives the same result as leaving "clip" out. A path that yields no clip only warns
// and keeps the state, while a value of the wrong type throws.
std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& where) {
  if (j.is_null()) return nullptr;
  if (j.is_object()) return AnimationClip::FromJson(j, where);
  if (!j.is_string()) Fail(where, "expected a clip path or an inline clip");
  const auto path = j.get<std::string>();
  auto clip = AnimationClip::LoadAsset(path);
  if (!clip) Log::Warning(where + ": missing clip '" + path + "'");
  return clip;
}

AnimatorState ReadState(const std::string& name, const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
  AnimatorState state;
  state.name = name;
  // Walking the keys, rather than looking up the known ones, is what lets a misspelt field such as
  // "lop" fail instead of being ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    if (it.key() == "clip") {
      state.clip = ReadClip(v, where + ".clip");
    } else if (it.key() == "speed") {
      if (!v.is_number()) Fail(where, "speed: expected a number");
      state.speed = v.get<float>();
    } else if (it.key() == "loop") {
      if (!v.is_boolean()) Fail(where, "loop: expected true or false");
      state.loop = v.get<bool>();
    } else {
      Fail(where, "unknown field '" + it.key() + "'");
    }
  }
  return state;
}

AnimatorLayer ReadLayer(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
  AnimatorLayer layer;
  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail(where, "name: expected a text");
    layer.name = j["name"].get<std::string>();
  }
  if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
    Fail(where, "states: expected an object of named states");
  // The JSON object iterates in key order, not file order, so "Run" written before "Idle" still
  // gets index 1 and Idle index 0.
  for (auto it = j["states"].begin(); it != j["states"].end(); ++it)
    layer.states.push_back(ReadState(it.key(), it.value(), where + ".states." + it.key()));
  if (!j.contains("default") || !j["default"].is_string()) Fail(where, "default: expected a state name");
  layer.defaultState = j["default"].get<std::string>();
  // Must follow the loop above, since FindState searches the states read so far.
  if (layer.FindState(layer.defaultState) < 0)
    Fail(where, "default state '" + layer.defaultState + "' is not one of its states");
  return layer;
}

}  // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& label) {
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
    Fail(label, "expected {\"layers\": [...]} with at least one layer");
  auto controller = std::make_shared<AnimatorController>();
  controller->_name = label;
  // A bad speed in the second layer reads "anim/hero.json: layers[1].states.Run: speed: expected a
  // number".
  for (std::size_t i = 0; i < j["layers"].size(); ++i)
    controller->_layers.push_back(ReadLayer(j["layers"][i], label + ": layers[" + std::to_string(i) + "]"));
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(std::string_view path) {
  return AnimAssetCache<AnimatorController>::Load(path, [&](const nlohmann::json& j, const std::string& label) {
    auto controller = FromJson(j, label);
    // FromJson used the label, which ends in ".json", as the name; the asset path replaces it.
    controller->_name = std::string(path);
    return controller;
  });
}

// Controllers still held elsewhere live on; the next load of a path reads its file again, even one
// remembered as null.
void AnimatorController::ClearCache() { AnimAssetCache<AnimatorController>::Clear(); }

}  // namespace engine
