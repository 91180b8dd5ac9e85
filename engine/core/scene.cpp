#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/detail/lifecycle.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace engine {
namespace {

struct LoadedHandlerEntry {
  int id;
  SceneManager::LoadedHandler handler;
};

struct SceneState {
  std::shared_ptr<Scene> active;
  std::shared_ptr<Scene> persistent;
  std::vector<std::shared_ptr<AsyncOperation>> loads;
  std::vector<LoadedHandlerEntry> handlers;
  int nextHandlerId = 1;
};

SceneState& State() {
  static SceneState state;
  return state;
}

using Roots = std::vector<std::shared_ptr<GameObject>>;

std::shared_ptr<Roots> ReadScene(const std::string& name) {
  try {
    const std::string label = "scenes/" + name + ".json";
    return std::make_shared<Roots>(SceneBuilder::ReadFile(SceneManager::ScenePath(name), label));
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene load failed: ") + e.what());
    return nullptr;
  }
}

void DestroyRoots(Scene& scene) {
  const auto roots = scene.TakeRoots();
  for (const auto& root : roots) Lifecycle::DestroyNow(*root);
}

}  // namespace

const std::vector<std::shared_ptr<GameObject>>& Scene::GetRootGameObjects() const {
  Compact();
  return _roots;
}

void Scene::AddRoot(const std::shared_ptr<GameObject>& root, int index) {
  root->_scene = weak_from_this();
  // An index counts live roots only; appending compacts once holes are the majority, so that
  // churn cannot grow the list.
  if (index >= 0 || _holes > _roots.size() / 2) Compact();
  const auto size = _roots.size();
  const auto at = index < 0 || static_cast<std::size_t>(index) > size ? size : static_cast<std::size_t>(index);
  _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(at), root);
  Renumber(at);
}

void Scene::RemoveRoot(const GameObject& root) {
  const auto slot = root._rootSlot;
  if (slot >= _roots.size() || _roots[slot].get() != &root) return;
  _roots[slot].reset();
  ++_holes;
}

int Scene::RootIndex(const GameObject& root) const {
  Compact();
  const auto slot = root._rootSlot;
  return slot < _roots.size() && _roots[slot].get() == &root ? static_cast<int>(slot) : -1;
}

std::vector<std::shared_ptr<GameObject>> Scene::TakeRoots() {
  Compact();
  return std::exchange(_roots, {});
}

void Scene::Compact() const {
  if (_holes == 0) return;
  std::erase(_roots, nullptr);
  _holes = 0;
  Renumber(0);
}

void Scene::Renumber(std::size_t from) const {
  for (auto i = from; i < _roots.size(); ++i) _roots[i]->_rootSlot = i;
}

Task<> AsyncOperation::WaitAsync() {
  while (!_done) {
    auto frame = NextFrame();
    co_await frame;
  }
}

class SceneActivation {
 public:
  static void Activate(const std::string& name, Roots& roots) {
    auto& s = State();
    if (s.active) {
      DestroyRoots(*s.active);
      s.active->_loaded = false;
    }
    s.active = std::make_shared<Scene>(name);
    for (const auto& root : roots) {
      SceneBuilder::ClearTemplate(*root);
      s.active->AddRoot(root);
    }
    // Created and enabled in scene order.
    for (const auto& root : roots) Lifecycle::Activate(*root);
    if (Trace::Enabled()) Trace::Emit("scene_loaded", {{"scene", name}});
    const auto handlers = s.handlers;
    auto scene = s.active;
    for (const auto& h : handlers) h.handler(*scene);
  }
};

std::shared_ptr<Scene> SceneManager::GetActiveScene() { return State().active; }

std::shared_ptr<Scene> SceneManager::PersistentScene() {
  auto& s = State();
  if (!s.persistent) s.persistent = std::make_shared<Scene>("DontDestroyOnLoad");
  return s.persistent;
}

std::vector<std::shared_ptr<Scene>> SceneManager::LoadedScenes() {
  auto& s = State();
  std::vector<std::shared_ptr<Scene>> out;
  if (s.active) out.push_back(s.active);
  if (s.persistent) out.push_back(s.persistent);
  return out;
}

std::string SceneManager::ScenePath(std::string_view name) { return AssetPaths::ResolveAsset(AssetKind::Scene, name); }

bool SceneManager::LoadScene(std::string_view name) {
  auto roots = ReadScene(std::string(name));
  if (!roots) return false;
  SceneActivation::Activate(std::string(name), *roots);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->_sceneName = std::string(name);
  State().loads.push_back(op);
  return op;
}

void SceneManager::ProcessLoads() {
  auto& s = State();
  if (s.loads.empty()) return;
  auto op = s.loads.front();
  if (!op->_read) {
    op->_read = true;
    auto roots = ReadScene(op->_sceneName);
    if (!roots) {
      op->_failed = true;
      op->_done = true;
      s.loads.erase(s.loads.begin());
      return;
    }
    op->_built = roots;
    op->_progress = 0.9f;
    return;  // activation comes at a later end of frame
  }
  if (!op->AllowSceneActivation) return;
  s.loads.erase(s.loads.begin());
  auto roots = std::static_pointer_cast<Roots>(op->_built);
  op->_built.reset();
  SceneActivation::Activate(op->_sceneName, *roots);
  op->_progress = 1.0f;
  op->_done = true;
}

std::shared_ptr<Scene> SceneManager::CreateEmptyScene(std::string name) {
  auto& s = State();
  if (s.active) {
    DestroyRoots(*s.active);
    s.active->_loaded = false;
  }
  s.active = std::make_shared<Scene>(std::move(name));
  return s.active;
}

void SceneManager::UnloadAll() {
  auto& s = State();
  for (auto* scene : {&s.active, &s.persistent}) {
    if (!*scene) continue;
    DestroyRoots(**scene);
    (*scene)->_loaded = false;
    scene->reset();
  }
  s.loads.clear();
}

int SceneManager::AddSceneLoaded(LoadedHandler handler) {
  auto& s = State();
  s.handlers.push_back({s.nextHandlerId, std::move(handler)});
  return s.nextHandlerId++;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(State().handlers, [id](const auto& h) { return h.id == id; });
}

}  // namespace engine
