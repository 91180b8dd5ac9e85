#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/lifecycle.hpp"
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

void Scene::AddRoot(const std::shared_ptr<GameObject>& root, int index) {
  root->_scene = weak_from_this();
  if (index < 0 || index > static_cast<int>(_roots.size()))
    _roots.push_back(root);
  else
    _roots.insert(_roots.begin() + index, root);
}

void Scene::RemoveRoot(const GameObject& root) {
  std::erase_if(_roots, [&](const auto& r) { return r.get() == &root; });
}

int Scene::RootIndex(const GameObject& root) const {
  for (std::size_t i = 0; i < _roots.size(); ++i)
    if (_roots[i].get() == &root) return static_cast<int>(i);
  return -1;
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

std::string SceneManager::ScenePath(std::string_view name) {
  return AssetPaths::Resolve("scenes/" + std::string(name) + ".json");
}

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
