/*
 * Keeps what a drag, the hint and the unlock panel's timer share between frames: where the slide
 * starts and ends, whether a swipe is armed, whether the hint is running, and the source that
 * stops the timer. Start looks up the panels and renderers, so it must have run before the public
 * methods can reach them.
 */
#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/async/cancellation.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/input/touch_info.hpp"

// The kid lock's slider in a game scene: an adult drags it to its target to pin the app to the
// screen (through the lock panel) or, while pinned, to let it go. While pinned, the back key
// and every refused way out make it shake and call, so the adult sees where the lock is.
class LockButtonController : public engine::Component, public Events::ISubscriber<Events::ShowLockInformation> {
 public:
  // The first pair goes on the button and its shadow, the second on the target.
  std::shared_ptr<engine::Sprite> lockedSprite;
  std::shared_ptr<engine::Sprite> unlockedSprite;
  std::shared_ptr<engine::Sprite> lockedSpriteTarget;
  std::shared_ptr<engine::Sprite> unlockedSpriteTarget;
  std::shared_ptr<engine::AudioClip> DisabledSound;
  // Shows the platform's message when pinning or unpinning fails.
  engine::Ref<engine::ui::Text> DebugText;

  LockButtonController() : _soundManager(*this) {}

  bool SetLock(bool value);
  void SetLockAndClosePanel();
  void ClosePanel();
  void CloseUnlockPanel();
  // A new call takes the panel over from an earlier one and starts the time afresh.
  engine::Task<> ShowPanelUnlockAndHideAsync(int delayInMs);
  // endScreen is in screen coordinates, though the object itself is moved in world ones.
  engine::Task<> MoveOverSeconds(std::shared_ptr<engine::GameObject> objectToMove, engine::Vector3 endScreen,
                                 float seconds);
  // Goes back to this button's own start point, whichever object is given.
  engine::Task<> MoveBackOverSeconds(std::shared_ptr<engine::GameObject> objectToMove, float seconds);

  void OnEventHandler(const Events::ShowLockInformation& e) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> ShowLockInformationAsync();
  engine::Task<> MoveTowards(std::shared_ptr<engine::GameObject> objectToMove, bool toStart, engine::Vector3 endScreen,
                             float seconds);
  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
  bool StartedOnMe(const TouchInfo& touchInfo) const;
  void PlayParent(const char* state) const;
  engine::Vector3 StartWorldPoint() const;
  float Width() const;

  std::shared_ptr<engine::Animator> _parentAnimator;
  std::shared_ptr<engine::SpriteRenderer> _spriteRenderer;
  std::shared_ptr<engine::SpriteRenderer> _spriteRendererTarget;
  std::shared_ptr<engine::SpriteRenderer> _spriteRendererShadow;
  // Screen coordinates, taken once in Start.
  engine::Vector3 _startPointScreePoint;
  engine::Vector3 _endPointScreePoint;
  // Replaced at each opening of the unlock panel, cancelled by CloseUnlockPanel and OnDestroy.
  engine::CancellationTokenSource _cancelationTokenSource;
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::GameObject> _panelUnlock;
  // Set by a touch that began on the button; without it a swipe moves nothing.
  bool _startedSwipe = false;
  // True while the hint moves the button; touches and further hints are ignored until it ends.
  bool _animationIsOn = false;
  Events::EventAggregator* _eventAggregator = &Events::EventAggregator::Instance();
  SoundManager _soundManager;
  engine::Subscription _onTouch;
  engine::Subscription _onSwipeMoving;
};
