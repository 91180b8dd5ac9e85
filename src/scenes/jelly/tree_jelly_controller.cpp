/*
 * Turns touches on the tree into falling leaves, a waking animal and sounds. The synchronous
 * handlers only launch the async ones and forget the tasks. A press starts the leaves and sets
 * _leafFallingStarted; a release runs CountDownLeaves, which clears that flag and stops the leaves
 * unless a new press has set it again. The swipe sound is separate and has its own flag.
 */
#include "src/scenes/jelly/tree_jelly_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/jelly/animal_in_tree_controller.hpp"

namespace {
constexpr int kCountDownSteps = 20;
constexpr int kCountDownStepMs = 100;
}  // namespace

void TreeJellyController::Start() {
  if (const auto leafs = transform()->Find("Leafs/Particle System"))
    _leafsParticle = leafs->gameObject()->GetComponent<engine::ParticleSystem>();
  // A tree with no such animal among its children leaves this empty, and a press then plays
  // OnTouchSound instead.
  _animalInTree = gameObject()->GetComponentInChildren<AnimalInTreeController>();
}

void TreeJellyController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &TreeJellyController::TouchInspector_OnTouch);
  _onSwipe = TouchInspector::OnSwipe.Subscribe(*this, &TreeJellyController::TouchInspector_OnSwipe);
}

void TreeJellyController::OnDisable() {
  _onTouch.Reset();
  _onSwipe.Reset();
}

void TreeJellyController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  TouchInspector_OnTouchAsync(touchInfo).Forget();
}

void TreeJellyController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
  TouchInspector_OnSwipeAsync(touchInfo).Forget();
}

// Looks at the hits from the start of the touch, so a finger lifted away from the tree still
// counts as its release.
bool TreeJellyController::BeganOnMe(const TouchInfo& touchInfo) const {
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  return std::find(hits.begin(), hits.end(), self) != hits.end();
}

std::shared_ptr<engine::ParticleSystem> TreeJellyController::Leafs() const {
  return SceneData::Require(_leafsParticle, *this, "Leafs/Particle System");
}

engine::Task<> TreeJellyController::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
  if (!BeganOnMe(touchInfo)) co_return;
  if (touchInfo.Phase == engine::TouchPhase::Began) {
    // Only the tree alone under the finger: a fruit or the animal in front takes the touch.
    if (touchInfo.StartInstancesIds.size() != 1) co_return;
    Leafs()->Play();
    _leafFallingStarted = true;
    // The animal brings its own sound, so the tree's is played only without one. While the animal
    // is already peeking, a press adds leaves but no new sound.
    if (const auto animal = _animalInTree.Lock())
      animal->PlayMainAnimation().Forget();
    else
      _soundManager.PlayOnce(OnTouchSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
    co_return;
  }
  // A finger the system takes away lets go as a lifted one does, so the leaves never fall on
  // for good.
  if (touchInfo.Phase == engine::TouchPhase::Ended || touchInfo.Phase == engine::TouchPhase::Canceled) {
    auto countDown = CountDownLeaves();
    co_await countDown;
  }
}

// Waits 20 steps of 100 ms, 2 s in all, before stopping the leaves. The short steps let a new
// press end the countdown early: one made 450 ms in and still held is noticed when the fifth step
// ends, and the leaves keep falling.
engine::Task<> TreeJellyController::CountDownLeaves() {
  // Cleared before the first wait, so that a true value found later means a press came after this
  // release.
  _leafFallingStarted = false;
  const auto destroyed = GetCancellationTokenOnDestroy();
  for (int i = 0; i < kCountDownSteps; ++i) {
    auto wait = UniTaskHelper::DelaySmart(kCountDownStepMs, destroyed);
    co_await wait;
    // Destruction is checked before the leaves are touched again.
    if (destroyed.IsCancellationRequested() || _leafFallingStarted) co_return;
  }
  Leafs()->Stop();
}

engine::Task<> TreeJellyController::TouchInspector_OnSwipeAsync(TouchInfo& touchInfo) {
  // SwipeOnMove is true by default, so this sound needs scene data that sets it to false. A swipe
  // during the sound does not restart it.
  if (SwipeOnMove || !BeganOnMe(touchInfo) || _playingSoundLeavesFalling) co_return;
  _playingSoundLeavesFalling = true;
  auto sound = _soundManager.PlayOnce(FallingLeavesSound, GetCancellationTokenOnDestroy(), 1.0f);
  co_await sound;
  _playingSoundLeavesFalling = false;
}

namespace {
const engine::ComponentRegistration<TreeJellyController> registration(
    "TreeJellyController", {
                               engine::Field("OnTouchSound", &TreeJellyController::OnTouchSound),
                               engine::Field("FallingLeavesSound", &TreeJellyController::FallingLeavesSound),
                               engine::Field("SwipeOnMove", &TreeJellyController::SwipeOnMove),
                           });
}  // namespace
