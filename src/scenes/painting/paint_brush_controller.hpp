#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/movement/swipe_controller.hpp"

class TouchInfo;

// The brush thrown out of the paint bucket: dragged with its SwipeController it paints a
// line that stays for hours; let go it stops painting (and falls, with a dynamic body); a
// tap makes it hop.
class PaintBrushController : public engine::Component {
 public:
  // Long enough that a line painted in the morning is still there in the evening.
  static constexpr float kPaintedLineSeconds = 10000;
  static constexpr float kJumpUpForce = 280;

  engine::Color Color = engine::Color::White();
  bool EnableDynamicRigidBody = false;
  std::shared_ptr<engine::AudioClip> OnClickSound;

  void SetColor(engine::Color color);
  void EnablePainting();
  void DisablePainting();
  engine::Task<> Jump();
  // Erases the painted line.
  void Clear();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Initialize();
  void ListenToSwipes();
  void SwipeController_OnStartSwipe(TouchInfo& touchInfo);
  void SwipeController_OnStopSwipe(TouchInfo& touchInfo);
  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  std::shared_ptr<engine::Rigidbody2D> Body() const;
  std::shared_ptr<engine::TrailRenderer> Trail() const;

  engine::Ref<engine::SpriteRenderer> _spriteRender;
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::TrailRenderer> _trailRender;
  engine::Ref<SwipeController> _swipeController;
  bool _isInitialized = false;
  SoundManager _soundManager{*this};
  engine::Subscription _touchHandler;
  engine::Subscription _startSwipeHandler;  // inactive: not listening to the swipe controller
  engine::Subscription _stopSwipeHandler;
};
