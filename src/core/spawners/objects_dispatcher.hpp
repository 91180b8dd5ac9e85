#pragma once
#include <memory>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "src/core/audio/sound_manager.hpp"

// Copies its templates one after another in a cycle, names each copy after its template with
// a running number, and keeps the live copies bounded by asking the oldest one to leave.
class ObjectsDispatcher : public engine::Component {
 public:
  using Copy = std::shared_ptr<engine::GameObject>;

  std::shared_ptr<engine::AudioClip> SoundOnDispatch;
  std::vector<std::shared_ptr<engine::GameObject>> Objects;
  int instantiatedNo = 0;  // only grows, so copy names never repeat within one spawner
  int currentIndex = 0;
  int MaxObjectsCount = 5;

  // The copies made that still exist.
  int InstantiatedCount() const;
  // The newest copy made, which may be gone by now.
  engine::Ref<engine::GameObject> IntantiatedLast() const;

  // Each completes with the new copy, or with nothing when the scene data gives nothing to
  // copy (a warning names the spawner). Without a parent the copy goes under the spawner;
  // with rootParent it stands at the scene's top level.
  engine::Task<Copy> InstaniateNext(engine::Vector3 position, std::shared_ptr<engine::Transform> parent = nullptr,
                                    bool rootParent = false);
  engine::Task<Copy> InstaniatePrev(engine::Vector3 position, std::shared_ptr<engine::Transform> parent = nullptr,
                                    bool rootParent = false);
  engine::Task<Copy> InstaniateCurrent(engine::Vector3 position, std::shared_ptr<engine::Transform> parent = nullptr,
                                       bool rootParent = false);

  // Asks every live copy to leave, newest first; a copy that cannot leave by itself is destroyed.
  void DestroyAllInstantiated();

 protected:
  // Warns once per spawner, naming it: thin scene data must not flood the log every frame.
  void WarnBadData(const std::string& what);

  std::vector<engine::Ref<engine::GameObject>> _instantiated;  // oldest first

 private:
  std::shared_ptr<engine::GameObject> CurrentTemplate();
  engine::Task<> DismissOldest();

  SoundManager _soundManager{*this};
  bool _warned = false;
};
