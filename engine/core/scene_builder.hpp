#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Builds object trees from scene and template files. The trees are templates (no callbacks)
// until a scene takes them in. Every fault throws SceneFileError naming the file, the
// object path and the field; a missing asset is only a warning.
//
// File: {"objects": [OBJECT, ...]} (a template file may also be a single OBJECT).
// OBJECT: {"name", "tag", "layer" (name or number), "active", "position" [x,y,z],
//          "rotation" (z degrees, or [x,y,z] Euler degrees), "scale" (number or [x,y,z]),
//          "components": [{"type": "Name", "enabled": true, FIELD: VALUE, ...}],
//          "children": [OBJECT, ...]}
// A root OBJECT may instead be {"template": "prefabs/X", "children": [OBJECT, ...]}: that
// template's object as written, names and all, with these children after its own. A scene file
// may start from another beside it: {"extends": "Name", "objects": [...]}.
class SceneBuilder {
 public:
  static std::vector<std::shared_ptr<GameObject>> ReadFile(const std::string& path, const std::string& label);
  static std::vector<std::shared_ptr<GameObject>> ReadJson(const nlohmann::json& file, const std::string& label);
  // Makes a built tree live-able: clears the template marks below `root`.
  static void ClearTemplate(GameObject& root);

 private:
  struct Context;
  static std::shared_ptr<GameObject> Build(Context& ctx, const nlohmann::json& j, GameObject* parent,
                                           const std::string& parentPath);
  static void ReadComponent(Context& ctx, GameObject& o, const nlohmann::json& j);
};

}  // namespace engine
