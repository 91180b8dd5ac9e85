#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_ANIM
#error "engine/anim/detail/ is private to engine_anim: include its public headers (engine/anim/*.hpp)"
#endif
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/project.hpp"
#include "engine/log/log.hpp"

namespace engine {

// A clip or controller file that cannot be used; the text names the file and the place.
class AnimationDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads "anim/..." asset files once each. A file that is missing or malformed is logged and
// cached as null, so a bad file costs one message, not one per object.
template <class T>
class AnimAssetCache {
 public:
  using Parse = std::function<std::shared_ptr<T>(const nlohmann::json&, const std::string& label)>;

  static std::shared_ptr<T> Load(std::string_view path, const Parse& parse) {
    auto& cache = Entries();
    const std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    cache[key] = nullptr;  // a file that refers to itself finds nothing instead of recursing
    std::shared_ptr<T> loaded;
    const std::string label = key + ".json";
    try {
      std::ifstream in(AssetPaths::ResolveAsset(AssetKind::Animation, key));
      if (!in) throw AnimationDataError(label + ": cannot be read");
      nlohmann::json j;
      try {
        j = nlohmann::json::parse(in);
      } catch (const nlohmann::json::parse_error& e) {
        throw AnimationDataError(label + ": not valid JSON: " + e.what());
      }
      loaded = parse(j, label);
    } catch (const AnimationDataError& e) {
      Log::Error(e.what());
    }
    cache[key] = loaded;
    return loaded;
  }
  static void Clear() { Entries().clear(); }

 private:
  static std::map<std::string, std::shared_ptr<T>>& Entries() {
    static std::map<std::string, std::shared_ptr<T>> entries;
    return entries;
  }
};

}  // namespace engine
