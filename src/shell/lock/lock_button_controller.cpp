/*
 * Turns touches into a sideways drag from the rest position to the target, and a finished drag
 * into an unlock or the opening of the lock panel. TouchInspector_OnTouch arms a swipe,
 * TouchInspector_OnSwipeMoving moves the button and acts once it is far enough, and SetLock
 * changes the pin, the sprites and GlobalSettings::IsLockActive together. The hint and the unlock
 * panel run as coroutines that test for the object's destruction after each wait. While the hint
 * runs, _animationIsOn keeps touches from moving the button as well.
 */
#include "src/shell/lock/lock_button_controller.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/settings/ad_type_selector.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/shell/lock/lock_task_mode.hpp"

namespace {

constexpr int kAdAfterUnlockMs = 1000;
constexpr int kUnlockPanelMs = 60000;
constexpr float kHintMoveSeconds = 1.0f;
// The same length as kHintMoveSeconds: each move of the hint is started and then waited out by
// this delay, so the two must change together.
constexpr int kHintStepMs = 1000;

std::shared_ptr<engine::SpriteRenderer> RendererAt(const std::shared_ptr<engine::Transform>& parent,
                                                   std::string_view path) {
  const auto found = parent ? parent->Find(path) : nullptr;
  return found ? found->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void SetSprite(const std::shared_ptr<engine::SpriteRenderer>& renderer, const std::shared_ptr<engine::Sprite>& sprite) {
  if (renderer) renderer->SetSprite(sprite);
}

// Without a main camera the point passes through unchanged, here and in ToWorld, so the way there
// and back still gives the same point.
engine::Vector3 ToScreen(engine::Vector3 world) {
  const auto camera = engine::Camera::Main();
  return camera ? camera->WorldToScreenPoint(world) : world;
}

engine::Vector3 ToWorld(engine::Vector3 screen) {
  const auto camera = engine::Camera::Main();
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

}  // namespace

void LockButtonController::Start() {
  _eventAggregator->SubscribeEvent(this);
  _parentAnimator = gameObject()->GetComponentInParent<engine::Animator>();
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  const auto parent = transform()->Parent();
  _spriteRendererTarget = RendererAt(parent, "TargetContainer/Target");
  _spriteRendererShadow = RendererAt(parent, "ButtonShadow");
  _panel = UnityHelper::FindInActiveObjectByName("Panel", "LockButton");
  _panelUnlock = UnityHelper::FindInActiveObjectByName("PanelUnlock", "LockButton");
  if (const auto panel = _panel.Lock(); panel && panel->ActiveSelf()) panel->SetActive(false);
  // Both ends of the slide are kept in screen coordinates and turned back into world ones at each
  // use, so they hold their place on the screen when the camera moves.
  _startPointScreePoint = ToScreen(transform()->Position());
  const auto target = parent ? parent->Find("TargetContainer/Target") : nullptr;
  _endPointScreePoint = ToScreen(target ? target->Position() : transform()->Position());
  _cancelationTokenSource = engine::CancellationTokenSource();
}

void LockButtonController::OnDestroy() {
  // The bus was given a plain pointer to this, so it must be taken off before the object goes.
  _eventAggregator->UnsubscribeEvent(this);
  _cancelationTokenSource.Cancel();
}

void LockButtonController::OnEnable() {
  // Touches arrive only between OnEnable and OnDisable, whereas the bus subscription lasts from
  // Start to OnDestroy.
  _onSwipeMoving = TouchInspector::OnSwipeMoving.Subscribe(*this, &LockButtonController::TouchInspector_OnSwipeMoving);
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &LockButtonController::TouchInspector_OnTouch);
}

void LockButtonController::OnDisable() {
  _onSwipeMoving.Reset();
  _onTouch.Reset();
}

void LockButtonController::Update() {
  // GameManager::Update drops the back key while the lock is active, so this hint is the answer to
  // it.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && GlobalSettings::IsLockActive)
    ShowLockInformationAsync().Forget();
}

void LockButtonController::OnEventHandler(const Events::ShowLockInformation&) { ShowLockInformationAsync().Forget(); }

bool LockButtonController::SetLock(bool value) {
  const bool done = value ? LockTaskMode::Lock() : LockTaskMode::Unlock();
  // The platform may refuse. The sprites and IsLockActive then keep their old state, and the
  // caller learns of it from the false.
  if (!done) {
    if (const auto text = DebugText.Lock()) text->SetText(LockTaskMode::ErrorMsg);
    return false;
  }
  SetSprite(_spriteRenderer, value ? lockedSprite : unlockedSprite);
  SetSprite(_spriteRendererShadow, value ? lockedSprite : unlockedSprite);
  SetSprite(_spriteRendererTarget, value ? lockedSpriteTarget : unlockedSpriteTarget);
  GlobalSettings::IsLockActive = value;
  return true;
}

void LockButtonController::SetLockAndClosePanel() {
  // After a refusal the lock state stays as it was, and the panel closes all the same.
  SetLock(true);
  ClosePanel();
}

void LockButtonController::ClosePanel() {
  if (const auto panel = _panel.Lock()) panel->SetActive(false);
}

void LockButtonController::CloseUnlockPanel() {
  if (const auto panel = _panelUnlock.Lock()) panel->SetActive(false);
  // Ends the timer in ShowPanelUnlockAndHideAsync. The ad wait there follows only the destruction
  // of the object, so an ad due within that first second is still asked for.
  _cancelationTokenSource.Cancel();
}

// Both waits end, touching nothing, once the button's object is gone: leaving the scene is
// the usual next step after an unlock.
engine::Task<> LockButtonController::ShowPanelUnlockAndHideAsync(int delayInMs) {
  // Ends the timer of an earlier run, which holds the token of the old source. Otherwise a panel
  // opened again after 30 seconds would be hidden by the first timer about 31 seconds later.
  _cancelationTokenSource.Cancel();
  _cancelationTokenSource = engine::CancellationTokenSource();
  const auto cancelled = _cancelationTokenSource.Token();
  const auto destroyed = GetCancellationTokenOnDestroy();
  if (const auto panel = _panelUnlock.Lock()) panel->SetActive(true);

  auto adWait = UniTaskHelper::DelaySmart(kAdAfterUnlockMs, destroyed);
  co_await adWait;
  if (destroyed.IsCancellationRequested()) co_return;
  if (GlobalSettings::InterstitalShowAdOnUnlock)
    _eventAggregator->PublishEvent(Events::ShowInterstitialAd(AdTypeSelector::SelectAdType()));

  // On the unscaled clock, as a timer: the panel's minute is a real one.
  const double end = engine::Time::UnscaledTimeSinceStart() + delayInMs / 1000.0;
  // The count starts after the ad wait: with 60000 ms the panel stays for about 61 seconds in all.
  while (engine::Time::UnscaledTimeSinceStart() < end) {
    auto frame = engine::NextFrame(destroyed, engine::OnCancel::Quiet);
    co_await frame;
    // The panel is left as it is: CloseUnlockPanel has hidden it already, or a newer run has taken
    // it over.
    if (destroyed.IsCancellationRequested() || cancelled.IsCancellationRequested()) co_return;
  }
  if (const auto panel = _panelUnlock.Lock()) panel->SetActive(false);
}

engine::Task<> LockButtonController::ShowLockInformationAsync() {
  // One hint at a time, as two runs would move the button against each other.
  if (_animationIsOn) co_return;
  const auto destroyed = GetCancellationTokenOnDestroy();
  PlayParent("Shake");
  _soundManager.PlayOnce(DisabledSound, destroyed, 1.0f).Forget();
  _animationIsOn = true;

  // Half the width and a quarter of the height: on a screen of 1080 by 1920 that is (540, 480).
  const engine::Vector3 middle{0.5f * static_cast<float>(engine::Input::ScreenWidth()),
                               0.25f * static_cast<float>(engine::Input::ScreenHeight()), 0};
  MoveOverSeconds(gameObject(), middle, kHintMoveSeconds).Forget();
  auto there = UniTaskHelper::DelaySmart(kHintStepMs, destroyed);
  co_await there;
  // Must come before any member is used again: the component may have died during the wait.
  if (destroyed.IsCancellationRequested()) co_return;
  MoveBackOverSeconds(gameObject(), kHintMoveSeconds).Forget();
  auto back = UniTaskHelper::DelaySmart(kHintStepMs, destroyed);
  co_await back;
  if (destroyed.IsCancellationRequested()) co_return;
  _animationIsOn = false;
  PlayParent("Empty");
}

engine::Task<> LockButtonController::MoveOverSeconds(std::shared_ptr<engine::GameObject> objectToMove,
                                                     engine::Vector3 endScreen, float seconds) {
  return MoveTowards(std::move(objectToMove), /*toStart=*/false, endScreen, seconds);
}

engine::Task<> LockButtonController::MoveBackOverSeconds(std::shared_ptr<engine::GameObject> objectToMove,
                                                         float seconds) {
  // The empty end point is not used, as toStart makes MoveTowards take the kept start point.
  return MoveTowards(std::move(objectToMove), /*toStart=*/true, {}, seconds);
}

// Frame-stepped, and ends quietly once the moved object is gone.
engine::Task<> LockButtonController::MoveTowards(std::shared_ptr<engine::GameObject> objectToMove, bool toStart,
                                                 engine::Vector3 endScreen, float seconds) {
  // The shared pointer, held by value in the coroutine, keeps the object there to be asked
  // IsDestroyed after a frame. It must not be null.
  const auto destroyed = objectToMove->GetCancellationTokenOnDestroy();
  const auto start = objectToMove->transform()->Position();
  float elapsed = 0;
  while (true) {
    // Worked out anew each frame, so the move still ends at the right screen point if the camera
    // has moved meanwhile.
    const auto end = ToWorld(toStart ? _startPointScreePoint : endScreen);
    // Tested before the division, so zero seconds jumps straight to the end, and the last step
    // lands exactly on it.
    if (elapsed >= seconds) {
      objectToMove->transform()->SetPosition(end);
      co_return;
    }
    // The way covered grows evenly with time: after 0.25 of 1 second the object is a quarter of
    // the way from start to end.
    objectToMove->transform()->SetPosition(start + (end - start) * std::clamp(elapsed / seconds, 0.0f, 1.0f));
    elapsed += engine::Time::DeltaTime();
    auto frame = engine::EndOfFrame();
    co_await frame;
    if (destroyed.IsCancellationRequested() || objectToMove->IsDestroyed()) co_return;
  }
}

bool LockButtonController::StartedOnMe(const TouchInfo& touchInfo) const {
  // The ids recorded at the start of the touch count, so a finger that slides onto the button
  // later does not take hold of it.
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  return std::find(hits.begin(), hits.end(), self) != hits.end();
}

void LockButtonController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!StartedOnMe(touchInfo) || _animationIsOn) return;
  // A phase other than Ended arms the swipe. Ended disarms it and puts the button back, so a drag
  // let go too early changes nothing.
  if (touchInfo.Phase != engine::TouchPhase::Ended) {
    PlayParent("Main");
    _startedSwipe = true;
    return;
  }
  _startedSwipe = false;
  PlayParent("Empty");
  transform()->SetPosition(StartWorldPoint());
}

void LockButtonController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
  if (!StartedOnMe(touchInfo) || !_startedSwipe || _animationIsOn) return;
  const auto start = StartWorldPoint();
  const float targetX = ToWorld(_endPointScreePoint).x;
  transform()->SetPosition({touchInfo.EndPositionWorldPoint().x, start.y, start.z});
  // Half a button's width short of the target: with the target at x = 5 and a width of 2 the
  // button must pass x = 4. Only a drag towards growing x can get there.
  const float reach = targetX - 0.5f * Width();
  if (transform()->Position().x <= reach) return;
  transform()->SetPosition({reach, start.y, start.z});
  // Unlocking happens at once, but a drag while unlocked only opens the panel; the pinning itself
  // is left to SetLockAndClosePanel.
  if (GlobalSettings::IsLockActive) {
    // A device still pinned must not be shown as free.
    if (SetLock(false)) ShowPanelUnlockAndHideAsync(kUnlockPanelMs).Forget();
  } else if (const auto panel = _panel.Lock()) {
    panel->SetActive(true);
  }
  PlayParent("Empty");
  transform()->SetPosition(start);
  // Further moves of this finger do nothing until TouchInspector_OnTouch arms the swipe again.
  _startedSwipe = false;
}

void LockButtonController::PlayParent(const char* state) const {
  if (_parentAnimator) _parentAnimator->Play(state);
}

engine::Vector3 LockButtonController::StartWorldPoint() const { return ToWorld(_startPointScreePoint); }

// Zero without a renderer: the button must then pass the target's x itself.
float LockButtonController::Width() const { return _spriteRenderer ? _spriteRenderer->Bounds().Size().x : 0; }

namespace {
// The public fields are registered by name; the renderers, the animator and the panels are looked
// up in Start instead.
const engine::ComponentRegistration<LockButtonController> registration(
    "LockButtonController", {engine::Field("lockedSprite", &LockButtonController::lockedSprite),
                             engine::Field("unlockedSprite", &LockButtonController::unlockedSprite),
                             engine::Field("lockedSpriteTarget", &LockButtonController::lockedSpriteTarget),
                             engine::Field("unlockedSpriteTarget", &LockButtonController::unlockedSpriteTarget),
                             engine::Field("DisabledSound", &LockButtonController::DisabledSound),
                             engine::Field("DebugText", &LockButtonController::DebugText)});
}  // namespace
