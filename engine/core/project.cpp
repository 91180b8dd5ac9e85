#include "engine/core/project.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/log/log.hpp"

namespace engine {
namespace {

struct ProjectState {
  std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                "MainCamera", "Player",  "GameController"};
  std::vector<std::string> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  std::vector<std::string> sortingLayers{"Default"};
  std::string root;
};

ProjectState& State() {
  static ProjectState state;
  return state;
}

void AppendUnique(std::vector<std::string>& to, const nlohmann::json& from) {
  if (!from.is_array()) return;
  for (const auto& v : from) {
    if (!v.is_string()) continue;
    const auto s = v.get<std::string>();
    if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
  }
}

}  // namespace

void Project::Load(const std::string& assetRoot) {
  auto& s = State();
  s = ProjectState{};
  s.root = assetRoot;
  const std::string path = assetRoot + "/project.json";
  std::ifstream in(path);
  if (!in) return;
  try {
    const auto j = nlohmann::json::parse(in);
    AppendUnique(s.tags, j.value("tags", nlohmann::json::array()));
    if (j.contains("layers") && j["layers"].is_array()) {
      s.layers.clear();
      for (const auto& l : j["layers"]) s.layers.push_back(l.is_string() ? l.get<std::string>() : "");
    }
    AppendUnique(s.sortingLayers, j.value("sortingLayers", nlohmann::json::array()));
  } catch (const std::exception& e) {
    Log::Warning("Project settings " + path + " unreadable, using the built-in lists: " + e.what());
  }
}

bool Project::IsTagDefined(std::string_view tag) {
  const auto& tags = State().tags;
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void Project::RequireTag(std::string_view tag) {
  if (!IsTagDefined(tag)) throw std::invalid_argument("Tag: " + std::string(tag) + " is not defined.");
}

int Project::NameToLayer(std::string_view name) {
  const auto& layers = State().layers;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Project::LayerToName(int layer) {
  const auto& layers = State().layers;
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return {};
  return layers[layer];
}

int Project::SortingLayerIndex(std::string_view name) {
  const auto& layers = State().sortingLayers;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return 0;
}

const std::vector<std::string>& Project::SortingLayers() { return State().sortingLayers; }

static std::string& RootStorage() {
  static std::string root = [] {
    if (const char* env = std::getenv("TAPFARM_ASSETS"); env && *env) return std::string(env);
    return std::string(TAPFARM_ASSET_DIR);
  }();
  return root;
}

static std::string& OverlayStorage() {
  static std::string root;
  return root;
}

const std::string& AssetPaths::Root() { return RootStorage(); }
void AssetPaths::SetRoot(std::string root) { RootStorage() = std::move(root); }
const std::string& AssetPaths::OverlayRoot() { return OverlayStorage(); }
void AssetPaths::SetOverlayRoot(std::string root) { OverlayStorage() = std::move(root); }

std::string AssetPaths::Resolve(std::string_view relative) {
  if (const auto& overlay = OverlayStorage(); !overlay.empty()) {
    std::string inOverlay = overlay + "/" + std::string(relative);
    std::error_code ec;
    if (std::filesystem::exists(inOverlay, ec)) return inOverlay;
  }
  return RootStorage() + "/" + std::string(relative);
}

namespace {

bool LeavesTheTree(std::string_view reference) {
  const std::filesystem::path path{std::string(reference)};
  if (path.has_root_path()) return true;
  return std::any_of(path.begin(), path.end(), [](const std::filesystem::path& step) { return step == ".."; });
}

}  // namespace

std::string AssetPaths::ResolveAsset(AssetKind kind, std::string_view reference) {
  struct Files {
    std::string_view folder;
    std::vector<std::string_view> extensions;
  };
  static const std::map<AssetKind, Files> kFiles = {
      {AssetKind::Sprite, {"", {".png"}}},       {AssetKind::AudioClip, {"", {".ogg", ".flac", ".wav", ""}}},
      {AssetKind::Font, {"", {".ttf", ".otf"}}}, {AssetKind::Template, {"", {".json"}}},
      {AssetKind::Animation, {"", {".json"}}},   {AssetKind::Scene, {"scenes/", {".json"}}}};
  if (LeavesTheTree(reference)) {
    const auto quoted =
        nlohmann::json(std::string(reference)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::Warning("Assets: " + quoted + " points outside the game's assets; not loaded");
    return {};
  }
  const auto& [folder, extensions] = kFiles.at(kind);
  const std::string named = std::string(folder) + std::string(reference);
  for (const auto extension : extensions) {
    std::string file = Resolve(named + std::string(extension));
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return Resolve(named + std::string(extensions.front()));
}

}  // namespace engine
