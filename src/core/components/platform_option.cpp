/*
 * Reads a small JSON asset into a shared object and answers null, after logging the resolved file
 * name, when the file cannot be opened or its content has the wrong shape.
 */
#include "src/core/components/platform_option.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/project.hpp"
#include "engine/log/log.hpp"

namespace {

// An absent key passes and leaves `out` as it was; a value that is not a string, such as a number
// or null, makes the load fail.
bool ReadText(const nlohmann::json& j, const char* key, std::string& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_string()) return false;
  out = j[key].get<std::string>();
  return true;
}

}  // namespace

std::shared_ptr<PlatformOption> PlatformOption::LoadAsset(std::string_view path) {
  const auto file = engine::AssetPaths::Resolve(std::string(path) + ".json");
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("PlatformOption: cannot read '" + file + "'");
    return nullptr;
  }
  // With exceptions turned off, malformed input gives a discarded value, which is_object() rejects
  // below.
  const auto j = nlohmann::json::parse(in, nullptr, false);
  auto option = std::make_shared<PlatformOption>();
  if (!j.is_object() || !ReadText(j, "Android", option->Android) || !ReadText(j, "Ios", option->Ios)) {
    engine::Log::Error("PlatformOption: '" + file + "' is not an object of two texts \"Android\" and \"Ios\"");
    return nullptr;
  }
  return option;
}
