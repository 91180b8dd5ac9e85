#include "engine/core/scene_builder.hpp"

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"

namespace engine {
namespace {

constexpr const char* kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                       "rotation", "scale", "components", "children"};

std::shared_ptr<GameObject> FindInRoots(const std::vector<std::shared_ptr<GameObject>>& roots, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots) {
    if (root->Name() != head) continue;
    if (slash == std::string_view::npos) return root;
    if (auto t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

// Far beyond any scene, and small enough that the physics' sums of positions and sizes stay finite.
constexpr double kTransformLimit = 1e6;
// Deeper trees are no scene of ours, and would run the loader out of stack.
constexpr int kMaxDepth = 64;

Vector3 ReadTransformVector(const nlohmann::json& j, FieldReader& r, Vector3 fallback) {
  Vector3 v = fallback;
  ReadVector(j, &v.x, 3, r, kTransformLimit);
  return v;
}

float ReadTransformNumber(const nlohmann::json& j, FieldReader& r) {
  return static_cast<float>(ReadFiniteNumber(j, kTransformLimit, r));
}

// A scene or template file is {"objects": [...]} or one object written as it stands: its
// objects, or why it holds none.
struct FileObjects {
  std::vector<const nlohmann::json*> objects;
  std::string problem;
};

FileObjects ObjectsOf(const nlohmann::json& file) {
  FileObjects found;
  if (file.is_object() && file.contains("objects")) {
    if (!file["objects"].is_array()) return {{}, "\"objects\" must be a list"};
    for (const auto& o : file["objects"]) found.objects.push_back(&o);
  } else if (file.is_object() && file.contains("name")) {
    found.objects.push_back(&file);
  } else {
    found.problem = "expected {\"objects\": [...]} or a single object";
  }
  return found;
}

}  // namespace

struct SceneBuilder::Context {
  FieldReader reader;
  std::vector<std::shared_ptr<GameObject>> roots;
  int depth = 0;  // of the object being built below the file's roots
};

std::shared_ptr<GameObject> SceneBuilder::Build(Context& ctx, const nlohmann::json& j, GameObject* parent,
                                                const std::string& parentPath) {
  auto& r = ctx.reader;
  r.component.clear();
  r.field.clear();
  r.objectPath = parentPath.empty() ? "(root)" : parentPath + "/?";
  if (!j.is_object()) r.Fail("an object must be a JSON object");
  if (!j.contains("name") || !j["name"].is_string()) r.Fail("an object needs a \"name\" text");
  const std::string name = j["name"].get<std::string>();
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  r.objectPath = path;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kObjectKeys) known = known || it.key() == k;
    if (!known) {
      r.field = it.key();
      r.Fail("unknown object key");
    }
  }

  auto o = GameObject::MakeDetached(name);
  o->_template = true;
  if (parent) o->_transform->Attach(parent->_transform, -1);

  if (j.contains("tag")) {
    r.field = "tag";
    std::string tag;
    FieldCodec<std::string>::Read(j["tag"], tag, r);
    if (!Project::IsTagDefined(tag)) r.Fail("Tag: " + tag + " is not defined.");
    o->_tag = tag;
  }
  if (j.contains("layer")) {
    r.field = "layer";
    const auto& l = j["layer"];
    if (l.is_string()) {
      const int layer = Project::NameToLayer(l.get<std::string>());
      if (layer < 0) r.Fail("unknown layer '" + l.get<std::string>() + "'");
      o->_layer = layer;
    } else {
      FieldCodec<int>::Read(l, o->_layer, r);
    }
  }
  if (j.contains("active")) {
    r.field = "active";
    FieldCodec<bool>::Read(j["active"], o->_activeSelf, r);
  }
  if (j.contains("position")) {
    r.field = "position";
    o->_transform->_localPosition = ReadTransformVector(j["position"], r, {});
  }
  if (j.contains("rotation")) {
    r.field = "rotation";
    const auto& rot = j["rotation"];
    if (rot.is_number())
      o->_transform->_localRotation = Quaternion::Euler(0, 0, ReadTransformNumber(rot, r));
    else
      o->_transform->_localRotation = Quaternion::Euler(ReadTransformVector(rot, r, {}));
  }
  if (j.contains("scale")) {
    r.field = "scale";
    const auto& s = j["scale"];
    if (s.is_number()) {
      const float k = ReadTransformNumber(s, r);
      o->_transform->_localScale = {k, k, k};
    } else {
      o->_transform->_localScale = ReadTransformVector(s, r, {1, 1, 1});
    }
  }
  o->_transform->MarkWorldDirty();
  r.field.clear();

  if (!parent) ctx.roots.push_back(o);
  if (j.contains("components")) {
    if (!j["components"].is_array()) {
      r.field = "components";
      r.Fail("expected a list");
    }
    for (const auto& c : j["components"]) {
      r.objectPath = path;
      ReadComponent(ctx, *o, c);
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      r.objectPath = path;
      r.field = "children";
      r.Fail("expected a list");
    }
    if (!j["children"].empty() && ++ctx.depth > kMaxDepth) {
      r.objectPath = path;
      r.field = "children";
      r.Fail("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    for (const auto& child : j["children"]) Build(ctx, child, o.get(), path);
    if (!j["children"].empty()) --ctx.depth;
  }
  return o;
}

void SceneBuilder::ReadComponent(Context& ctx, GameObject& o, const nlohmann::json& j) {
  auto& r = ctx.reader;
  r.component.clear();
  r.field.clear();
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) r.Fail("a component needs a \"type\" text");
  const std::string typeName = j["type"].get<std::string>();
  r.component = typeName;
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type) r.Fail("unknown component '" + typeName + "'");
  if (!type->create) r.Fail("component '" + typeName + "' cannot be created from a file");
  auto component = type->create();
  component->BindOwner(o.SharedSelf());
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    r.field = it.key();
    if (it.key() == "enabled") {
      FieldCodec<bool>::Read(it.value(), component->_enabled, r);
      continue;
    }
    const FieldInfo* field = ComponentRegistry::FindField(*type, it.key());
    if (!field) r.Fail("unknown field '" + it.key() + "'");
    field->read(*component, it.value(), r);
  }
  r.field.clear();
  o._components.push_back(std::move(component));
}

std::vector<std::shared_ptr<GameObject>> SceneBuilder::ReadJson(const nlohmann::json& file, const std::string& label) {
  Context ctx;
  ctx.reader.file = label;
  const std::vector<std::shared_ptr<GameObject>>* rootsPtr = &ctx.roots;
  ctx.reader.findObject = [rootsPtr](std::string_view path) { return FindInRoots(*rootsPtr, path); };
  const auto [objects, problem] = ObjectsOf(file);
  if (!problem.empty()) ctx.reader.Fail(problem);
  for (const auto* o : objects) Build(ctx, *o, nullptr, "");
  for (auto& resolve : ctx.reader.deferred) resolve();
  return std::move(ctx.roots);
}

namespace {

constexpr int kDeepestExtends = 8;

// A benchmark scene of the overlay tree may extend a game scene that only the game's tree holds.
std::string BaseScenePath(const std::string& path, const std::string& baseName) {
  const auto beside = std::filesystem::path(path).parent_path() / (baseName + ".json");
  std::error_code ec;
  if (std::filesystem::exists(beside, ec)) return beside.string();
  return AssetPaths::ResolveAsset(AssetKind::Scene, baseName);
}

nlohmann::json ParseSceneFile(const std::string& path, const std::string& label, int depth);

// An object given as {"template": "prefabs/X"} is that template's object as it stands in its
// file, names and all, at the entry's own "position" when it has one, with the entry's
// "children" added after the template's: the back menu every game scene shows is written once,
// and a template may carry another inside it.
void ExpandTemplate(nlohmann::json& entry, const std::string& label, int depth) {
  const auto& reference = entry["template"];
  if (!reference.is_string() || reference.get<std::string>().empty())
    throw SceneFileError(label + ": \"template\" must name a template");
  const std::string name = reference.get<std::string>();
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "template" && it.key() != "children" && it.key() != "position")
      throw SceneFileError(label + ": an object made from " + name +
                           " takes only \"children\" and \"position\" beside it, not \"" + it.key() + "\"");
  if (depth >= kDeepestExtends) throw SceneFileError(label + ": templates nest deeper than 8 files");
  auto made = ParseSceneFile(AssetPaths::ResolveAsset(AssetKind::Template, name), label + " template " + name + ".json",
                             depth + 1);
  const auto objects = ObjectsOf(made).objects;
  if (objects.size() != 1 || !objects.front()->is_object())
    throw SceneFileError(label + ": template " + name + ".json must hold exactly one object");
  made = nlohmann::json(*objects.front());
  if (entry.contains("position")) made["position"] = entry["position"];
  if (entry.contains("children")) {
    if (!entry["children"].is_array())
      throw SceneFileError(label + ": the \"children\" beside " + name + " must be a list");
    if (!made.contains("children")) made["children"] = nlohmann::json::array();
    if (!made["children"].is_array()) throw SceneFileError(label + ": template " + name + ".json has no children list");
    for (const auto& child : entry["children"]) made["children"].push_back(child);
  }
  entry = std::move(made);
}

// Every object of the list and, below each, its children. Past the deepest tree a scene may
// hold the builder reports the file, so the walk stops there.
void ExpandTemplatesIn(nlohmann::json& objects, const std::string& label, int depth, int level) {
  if (!objects.is_array() || level > kMaxDepth) return;
  for (auto& entry : objects) {
    if (!entry.is_object()) continue;
    if (entry.contains("template")) ExpandTemplate(entry, label, depth);
    if (entry.contains("children")) ExpandTemplatesIn(entry["children"], label, depth, level + 1);
  }
}

void ExpandTemplates(nlohmann::json& file, const std::string& label, int depth) {
  if (!file.is_object()) return;
  if (file.contains("objects"))
    ExpandTemplatesIn(file["objects"], label, depth, 0);
  else if (file.contains("children"))
    ExpandTemplatesIn(file["children"], label, depth, 1);
}

// The file's JSON; a scene that "extends" another is that scene's objects followed by its own.
nlohmann::json ParseSceneFile(const std::string& path, const std::string& label, int depth) {
  std::ifstream in(path);
  if (!in) throw SceneFileError(label + ": cannot be read");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    // Syntax, and also numbers beyond any double (1e999).
    throw SceneFileError(label + ": not valid JSON: " + e.what());
  }
  ExpandTemplates(j, label, depth);
  if (!j.is_object() || !j.contains("extends")) return j;
  const auto& base = j["extends"];
  if (!base.is_string() || base.get<std::string>().empty() ||
      base.get<std::string>().find_first_of("/\\") != std::string::npos)
    throw SceneFileError(label + ": \"extends\" must name a scene beside it");
  if (depth >= kDeepestExtends) throw SceneFileError(label + ": \"extends\" chains deeper than 8 scenes");
  const std::string baseFile = base.get<std::string>() + ".json";
  // The base's errors name the file asked for too: that is the one to mend.
  auto merged = ParseSceneFile(BaseScenePath(path, base.get<std::string>()), label + " extends " + baseFile, depth + 1);
  if (!merged.is_object() || !merged.contains("objects") || !merged["objects"].is_array())
    throw SceneFileError(label + ": the scene it extends, " + baseFile + ", has no \"objects\" list");
  if (j.contains("objects")) {
    if (!j["objects"].is_array()) throw SceneFileError(label + ": \"objects\" must be a list");
    for (const auto& o : j["objects"]) merged["objects"].push_back(o);
  }
  return merged;
}

}  // namespace

std::vector<std::shared_ptr<GameObject>> SceneBuilder::ReadFile(const std::string& path, const std::string& label) {
  return ReadJson(ParseSceneFile(path, label, 0), label);
}

void SceneBuilder::ClearTemplate(GameObject& root) {
  root._template = false;
  for (const auto& child : root._transform->_children) ClearTemplate(*child);
}

}  // namespace engine
