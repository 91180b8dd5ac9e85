/*
 * Makes named copies of a list of templates and keeps references to them, oldest first. The three
 * spawn calls meet in InstaniateCurrent: the next and previous variants only move currentIndex
 * before it picks the template, creates and records the copy and, above MaxObjectsCount, waits for
 * DismissOldest. The references do not keep a copy alive, so an entry can go dead at any time;
 * dead ones are purged at the next spawn, and until then readers have to test each entry.
 */
#include "src/core/spawners/objects_dispatcher.hpp"

#include <algorithm>
#include <string>

#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "src/core/spawners/i_destroyable.hpp"

namespace {

// Null for a copy that is gone, has no IDestroyable or is already leaving, so a non-null result
// can still be asked to leave.
std::shared_ptr<IDestroyable> StillStayingDestroyable(const engine::Ref<engine::GameObject>& entry) {
  const auto copy = entry.Lock();
  if (!copy) return nullptr;
  auto destroyable = copy->GetComponent<IDestroyable>();
  if (!destroyable || destroyable->DestroyInProgress()) return nullptr;
  return destroyable;
}

}  // namespace

int ObjectsDispatcher::InstantiatedCount() const {
  // Dead entries stay listed until the next spawn, so the size of the list alone could be too
  // high.
  return static_cast<int>(std::ranges::count_if(_instantiated, [](const auto& entry) { return entry != nullptr; }));
}

engine::Ref<engine::GameObject> ObjectsDispatcher::IntantiatedLast() const {
  return _instantiated.empty() ? engine::Ref<engine::GameObject>() : _instantiated.back();
}

void ObjectsDispatcher::WarnBadData(const std::string& what) {
  if (_warned) return;
  _warned = true;
  engine::Log::Warning(TypeName() + " on '" + ObjectName() + "': " + what + "; it spawns nothing");
}

std::shared_ptr<engine::GameObject> ObjectsDispatcher::CurrentTemplate() {
  if (Objects.empty()) {
    WarnBadData("no templates");
    return nullptr;
  }
  // currentIndex is a public, registered field and may hold any value, so the range test has to
  // come before the indexing.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(Objects.size()) || !Objects[currentIndex]) {
    WarnBadData("template " + std::to_string(currentIndex) + " is missing");
    return nullptr;
  }
  return Objects[currentIndex];
}

engine::Task<ObjectsDispatcher::Copy> ObjectsDispatcher::InstaniateNext(engine::Vector3 position,
                                                                        std::shared_ptr<engine::Transform> parent,
                                                                        bool rootParent) {
  // This is no coroutine, so the index moves at the call itself. With three templates 2 becomes 3
  // and wraps to 0; from the default 0 the first copy is of template 1.
  ++currentIndex;
  if (currentIndex >= static_cast<int>(Objects.size())) currentIndex = 0;
  return InstaniateCurrent(position, std::move(parent), rootParent);
}

engine::Task<ObjectsDispatcher::Copy> ObjectsDispatcher::InstaniatePrev(engine::Vector3 position,
                                                                        std::shared_ptr<engine::Transform> parent,
                                                                        bool rootParent) {
  --currentIndex;
  // With three templates 0 steps to -1 and wraps to 2. An empty list leaves -1, which is never
  // used as an index because CurrentTemplate tests for emptiness first.
  if (currentIndex < 0) currentIndex = static_cast<int>(Objects.size()) - 1;
  return InstaniateCurrent(position, std::move(parent), rootParent);
}

engine::Task<ObjectsDispatcher::Copy> ObjectsDispatcher::InstaniateCurrent(engine::Vector3 position,
                                                                           std::shared_ptr<engine::Transform> parent,
                                                                           bool rootParent) {
  std::erase_if(_instantiated, [](const auto& entry) { return entry == nullptr; });
  const auto original = CurrentTemplate();
  if (!original) co_return nullptr;
  // With a limit of 0 the new copy could itself be the oldest and be asked to leave at once, so
  // none is made.
  if (MaxObjectsCount < 1) {
    WarnBadData("MaxObjectsCount " + std::to_string(MaxObjectsCount) + " is below 1");
    co_return nullptr;
  }
  if (SoundOnDispatch) _soundManager.PlayOnce(SoundOnDispatch, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  // rootParent outranks a given parent.
  const auto under = rootParent ? nullptr : (parent ? parent : transform());
  auto copy = engine::Instantiate(original, position, engine::Quaternion::Identity(), under);
  // One count runs across all templates: copies of A, B and A again are named A0, B1 and A2.
  copy->SetName(original->Name() + std::to_string(instantiatedNo));
  ++instantiatedNo;
  _instantiated.emplace_back(copy);
  if (engine::Trace::Enabled())
    engine::Trace::Emit("event", {{"type", "ObjectDispatched"}, {"fields", {{"object", copy->Path()}}}});
  // With a limit of 5 the sixth copy sets off one dismissal, and the task completes only after it.
  // Copies still leaving count here too, but DismissOldest passes over them, so the next spawn
  // above the limit picks another one.
  if (static_cast<int>(_instantiated.size()) > MaxObjectsCount) {
    auto dismissal = DismissOldest();
    co_await dismissal;
  }
  co_return copy;
}

engine::Task<> ObjectsDispatcher::DismissOldest() {
  const auto oldest =
      std::ranges::find_if(_instantiated, [](const auto& e) { return StillStayingDestroyable(e) != nullptr; });
  if (oldest == _instantiated.end()) co_return;
  // Held by value, because a spawn during the wait can grow or purge the list and invalidate the
  // iterator.
  const engine::Ref<engine::GameObject> leaving = *oldest;
  auto destroyed = StillStayingDestroyable(leaving)->Destroy();
  co_await destroyed;
  // Other copies may have come and gone meanwhile: find the entry again.
  std::erase_if(_instantiated, [&leaving](const auto& entry) { return entry == leaving; });
}

void ObjectsDispatcher::DestroyAllInstantiated() {
  // The list is detached first, so the loop stays valid even if a Destroy call leads back into
  // this spawner.
  const auto copies = std::move(_instantiated);
  _instantiated.clear();
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
    const auto copy = it->Lock();
    if (!copy) continue;
    if (const auto destroyable = copy->GetComponent<IDestroyable>())
      destroyable->Destroy().Forget();
    else
      engine::Destroy(copy);
  }
}

namespace {
const engine::ComponentRegistration<ObjectsDispatcher> registration(
    "ObjectsDispatcher", {engine::Field("SoundOnDispatch", &ObjectsDispatcher::SoundOnDispatch),
                          engine::Field("Objects", &ObjectsDispatcher::Objects),
                          engine::Field("instantiatedNo", &ObjectsDispatcher::instantiatedNo),
                          engine::Field("currentIndex", &ObjectsDispatcher::currentIndex),
                          engine::Field("MaxObjectsCount", &ObjectsDispatcher::MaxObjectsCount)});
}  // namespace
