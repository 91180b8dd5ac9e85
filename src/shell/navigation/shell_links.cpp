/*
 * Reads one address per call from the links file; nothing is cached, so each call opens and parses
 * it again.
 */
#include "src/shell/navigation/shell_links.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/project.hpp"
#include "engine/log/log.hpp"

namespace {

std::string Link(const std::string& key) {
  const std::string path = engine::AssetPaths::Resolve("shell/links.json");
  std::ifstream in(path);
  // With exceptions off, a missing or malformed file gives a discarded value, which fails
  // is_object() below.
  const auto file = nlohmann::json::parse(in, nullptr, false);
  // contains() must come before file[key], since indexing a const object by an absent key is
  // undefined.
  if (!file.is_object() || !file.contains(key) || !file[key].is_string()) {
    engine::Log::Warning("ShellLinks: no '" + key + "' address in " + path);
    return {};
  }
  return file[key].get<std::string>();
}

}  // namespace

std::string ShellLinks::DeveloperPage() { return Link("developer_page"); }
std::string ShellLinks::PrivacyPage() { return Link("privacy_page"); }
std::string ShellLinks::ContactMail() { return Link("contact_mail"); }
std::string ShellLinks::StorePagePrefix() { return Link("store_page_prefix"); }
