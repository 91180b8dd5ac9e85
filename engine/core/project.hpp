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

// What a scene or template names by an extensionless reference; each kind has its own files. A
// scene is named without its folder ("GameSceneFarm"), every other kind with it ("prefabs/Barn").
enum class AssetKind { Sprite, AudioClip, Font, Template, Animation, Scene };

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
  // The file a reference of that kind names: the first of the kind's file types that exists
  // (a sound may also be named with its extension); the first type's file when none does, so
  // a loader's error names the file it expected. A reference that would leave the asset tree
  // (an absolute path, a ".." step) names no file: the empty path, which no loader can open.
  static std::string ResolveAsset(AssetKind kind, std::string_view reference);
};

}  // namespace engine
