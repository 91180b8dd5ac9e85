#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects in file order.
class Scene : public std::enable_shared_from_this<Scene> {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }
  bool IsLoaded() const { return _loaded; }
  const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const;
  void AddRoot(const std::shared_ptr<GameObject>& root, int index = -1);
  // Constant time: a frame may destroy thousands of roots.
  void RemoveRoot(const GameObject& root);
  int RootIndex(const GameObject& root) const;
  // Empties the root list and hands it over (for unloading without quadratic removal).
  std::vector<std::shared_ptr<GameObject>> TakeRoots();

 private:
  friend class SceneManager;
  friend class SceneActivation;
  // Closes the holes left by removed roots and renumbers the roots' slots.
  void Compact() const;
  void Renumber(std::size_t from) const;

  std::string _name;
  bool _loaded = true;
  // A removed root leaves a null hole until the list is next read in order or grows.
  mutable std::vector<std::shared_ptr<GameObject>> _roots;
  mutable std::size_t _holes = 0;
};

// A scene load in progress. Progress reaches 0.9 once the file is read and stays there until
// activation is allowed; it is 1 once the scene is active. Shared, so that a sequence waiting
// on it keeps it alive.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool Failed() const { return _failed; }
  bool AllowSceneActivation = true;
  // Completes when the load is done (or has failed).
  Task<> WaitAsync();

 private:
  friend class SceneManager;
  std::string _sceneName;
  float _progress = 0.0f;
  bool _done = false;
  bool _failed = false;
  bool _read = false;
  std::shared_ptr<void> _built;  // the objects read from the file, waiting for activation
};

class SceneManager {
 public:
  using LoadedHandler = std::function<void(Scene&)>;

  static std::shared_ptr<Scene> GetActiveScene();
  // Loaded scenes, the active one first; the scene of objects kept across loads last.
  static std::vector<std::shared_ptr<Scene>> LoadedScenes();
  static std::shared_ptr<Scene> PersistentScene();

  // Replaces the active scene at once. Returns false (and logs the error) when the file is
  // bad; the current scene then stays.
  static bool LoadScene(std::string_view name);
  // Reads the file at the end of this frame; activates at a later end of frame, once allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Runs in the end-of-frame phase.
  static void ProcessLoads();
  // An empty active scene named `name` (tests, and the start before any file).
  static std::shared_ptr<Scene> CreateEmptyScene(std::string name);
  // Destroys every scene, the persistent one included.
  static void UnloadAll();

  static int AddSceneLoaded(LoadedHandler handler);
  static void RemoveSceneLoaded(int id);

  static std::string ScenePath(std::string_view name);
};

}  // namespace engine
