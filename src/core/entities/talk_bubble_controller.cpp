/*
 * Opens and closes a bubble with animator states and timed fades, keeping one shared reference to
 * the open one. Show starts hiding the previous bubble, fades in and claims the reference at the
 * end; Hide gives it up at once and switches the object off after its fade. Both check after their
 * fade whether the object still exists, and Show also whether a Hide came meanwhile. The touch
 * subscription follows the enabled state, so a hidden bubble hears no taps.
 */
#include "src/core/entities/talk_bubble_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/running_flag.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/input/touch_inspector_helper.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
// Both fades wait for this fixed time and do not ask the animator, so the "In" and "Out"
// animations have to fit into it.
constexpr int kFadeMs = 500;
}  // namespace

engine::Ref<TalkBubbleController> TalkBubbleController::ActiveInstance;

void TalkBubbleController::Awake() {
  _animator = GetComponent<engine::Animator>();
  gameObject()->SetActive(false);
}

void TalkBubbleController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &TalkBubbleController::TouchInspector_OnTouch);
}

void TalkBubbleController::OnDisable() { _onTouch.Reset(); }

bool TalkBubbleController::IsActiveInstance() const { return ActiveInstance.Lock().get() == this; }

engine::Task<> TalkBubbleController::Show() {
  if (IsActiveInstance()) co_return;
  engine::Task<> hidePrevious;
  // Started here and awaited only after the fade-in, so the old bubble goes out while this one
  // comes in and the change takes about 500 ms, not 1000.
  if (auto previous = ActiveInstance.Lock()) hidePrevious = previous->Hide();
  const auto destroyed = GetCancellationTokenOnDestroy();
  // If this is 4 and _hides is 5 after the fade, a Hide came in between and this show gives up. A
  // count needs no reset, so overlapping shows can each compare with their own copy.
  const int hidesBefore = _hides;
  gameObject()->SetActive(true);
  SceneData::Require(_animator, *this, "Animator")->Play("In");
  auto fadeIn = UniTaskHelper::DelaySmart(kFadeMs, destroyed);
  co_await fadeIn;
  if (destroyed.IsCancellationRequested()) co_return;
  // Hidden while it faded in: it is closed, and must not count as the open one.
  if (_hides != hidesBefore) co_return;
  _animator->Rebind();
  co_await hidePrevious;
  // Two characters tapped within one fade would otherwise leave both bubbles open: the one
  // that became open during this fade goes.
  if (auto other = ActiveInstance.Lock(); other && other.get() != this) other->Hide().Forget();
  // Claimed only now: during the fade this bubble is not yet the active one, so a Hide in that
  // time is noticed through the count and not through this reference.
  ActiveInstance = std::static_pointer_cast<TalkBubbleController>(shared_from_this());
}

engine::Task<> TalkBubbleController::Hide() {
  // Counted before the early return below, so even a hide that finds nothing to fade stops a show
  // in progress.
  ++_hides;
  // Given up before the fade, so a bubble on its way out no longer counts as the open one.
  if (IsActiveInstance()) ActiveInstance = nullptr;
  const auto animator = _animator.Lock();
  if (!animator || !animator->IsActiveAndEnabled()) co_return;  // already hidden
  const auto destroyed = GetCancellationTokenOnDestroy();
  animator->Play("Out");
  auto fadeOut = UniTaskHelper::DelaySmart(kFadeMs, destroyed);
  co_await fadeOut;
  if (destroyed.IsCancellationRequested()) co_return;
  _animator->Rebind();
  gameObject()->SetActive(false);
}

void TalkBubbleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  TouchInspector_OnTouchAsync(touchInfo).Forget();
}

engine::Task<> TalkBubbleController::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
  // A tap while the word is being said is dropped instead of starting it over.
  if (!gameObject()->ActiveInHierarchy() || _isRunning) co_return;
  if (touchInfo.Phase != engine::TouchPhase::Ended || touchInfo.IsSwipe) co_return;
  const auto& hits = touchInfo.EndInstancesIds;
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  if (std::find(hits.begin(), hits.end(), self) == hits.end()) co_return;
  // An object with this tag under the finger takes the tap, even when the bubble was hit too.
  if (!TouchInspectorHelper::WithUnityTag(hits, "highPriorityTouchShapes").empty()) co_return;
  RunningFlag running(_isRunning);
  const auto destroyed = GetCancellationTokenOnDestroy();
  SceneData::Require(_animator, *this, "Animator")->Play("Saying");
  auto saying = _talkSoundManager.PlayOnce(Talks.Get(), destroyed, 1.0f);
  co_await saying;
  if (destroyed.IsCancellationRequested()) co_return;
  _animator->Rebind();
}

namespace {
const engine::ComponentRegistration<TalkBubbleController> registration("TalkBubbleController",
                                                                       {engine::Field("Talks",
                                                                                      &TalkBubbleController::Talks)});
}  // namespace
