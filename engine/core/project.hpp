#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's fixed lists: engine tags, layer names and sorting layers, read from
// assets/project.json (the built-in ones when it is missing).
class Project {
 public:
  static void Load(const std::string& assetRoot);
  static bool IsTagDefined(std::string_view tag);
  // Throws std::invalid_argument with "Tag: <tag> is not defined." when it is not.
  static void RequireTag(std::string_view tag);
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  // Index in the sorting-layer list; 0 ("Default") when unknown.
  static int SortingLayerIndex(std::string_view name);
  static const std::vector<std::string>& SortingLayers();
};

// Where the game's data lives: assets/ beside the sources, or $TAPFARM_ASSETS. A tool that
// brings scenes and templates of its own (the bench) lays its tree over the game's.
class AssetPaths {
 public:
  static const std::string& Root();
  static void SetRoot(std::string root);
  // Looked in before Root(); empty (the default) for none.
  static const std::string& OverlayRoot();
  static void SetOverlayRoot(std::string root);
  // OverlayRoot()/relative where that file exists, else Root()/relative.
  static std::string Resolve(std::string_view relative);
};

}  // namespace engine
