/*
 * Turns swipes into painting and taps into hops. A swipe's start switches the trail on and makes
 * the body kinematic; its end switches the trail off and, with EnableDynamicRigidBody, hands the
 * body back to physics. Start or Jump, whichever comes first, runs Initialize, which looks up the
 * components that the other methods use. The touch subscription lasts from OnEnable to OnDisable,
 * while the swipe subscriptions wait for Initialize to find the SwipeController.
 */
#include "src/scenes/painting/paint_brush_controller.hpp"

#include <random>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void PaintBrushController::Start() {
  if (!_isInitialized) Initialize();
}

// The bucket may make it hop before its first frame; the first of the two initialises it.
void PaintBrushController::Initialize() {
  _spriteRender = GetComponent<engine::SpriteRenderer>();
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  _trailRender = GetComponent<engine::TrailRenderer>();
  _swipeController = GetComponent<SwipeController>();
  ListenToSwipes();
  Trail()->SetEmitting(false);
  SetColor(Color);
  if (EnableDynamicRigidBody) Body()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  _isInitialized = true;
}

void PaintBrushController::ListenToSwipes() {
  const auto swipe = _swipeController.Lock();
  // Both Initialize and OnEnable come here. An active start handler stands for both subscriptions,
  // so no swipe is handled twice.
  if (!swipe || _startSwipeHandler.Active()) return;
  _startSwipeHandler = swipe->OnStartSwipe.Subscribe(*this, &PaintBrushController::SwipeController_OnStartSwipe);
  _stopSwipeHandler = swipe->OnStopSwipe.Subscribe(*this, &PaintBrushController::SwipeController_OnStopSwipe);
}

void PaintBrushController::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &PaintBrushController::TouchInspector_OnTouch);
  // Switched off and on again it still paints.
  if (_isInitialized) ListenToSwipes();
}

void PaintBrushController::OnDisable() {
  _touchHandler.Reset();
  // Inactive handlers are what lets ListenToSwipes subscribe again when the brush is next enabled.
  _startSwipeHandler.Reset();
  _stopSwipeHandler.Reset();
}

std::shared_ptr<engine::Rigidbody2D> PaintBrushController::Body() const {
  return SceneData::Require(_rigidBody, *this, "Rigidbody2D");
}

std::shared_ptr<engine::TrailRenderer> PaintBrushController::Trail() const {
  return SceneData::Require(_trailRender, *this, "TrailRenderer");
}

// Works before Initialize too: the colour is kept in Color, and Initialize passes it to the trail
// once that is found.
void PaintBrushController::SetColor(engine::Color color) {
  Color = color;
  if (const auto trail = _trailRender.Lock()) {
    trail->SetStartColor(color);
    trail->SetEndColor(color);
  }
}

void PaintBrushController::EnablePainting() {
  const auto trail = Trail();
  trail->SetEmitting(true);
  trail->SetTime(kPaintedLineSeconds);
  Body()->SetBodyType(engine::RigidbodyType2D::Kinematic);  // the drag alone moves it
}

void PaintBrushController::DisablePainting() {
  Trail()->SetEmitting(false);
  // Without the flag the body stays kinematic after its first drag.
  if (EnableDynamicRigidBody) Body()->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void PaintBrushController::Clear() { Trail()->Clear(); }

void PaintBrushController::SwipeController_OnStartSwipe(TouchInfo&) { EnablePainting(); }

void PaintBrushController::SwipeController_OnStopSwipe(TouchInfo&) { DisablePainting(); }

void PaintBrushController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) Jump().Forget();
}

// Not a coroutine: the push has been given by the time it returns, and the sound plays on by
// itself.
engine::Task<> PaintBrushController::Jump() {
  if (!_isInitialized) Initialize();
  _soundManager.PlayOnce(OnClickSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  std::mt19937 generator(engine::Random::NextSeed());
  // The sideways force runs from -280 to 276 in steps of 4: -70 gives -280, as strong as the
  // upward force and so 45 degrees to the left, and 0 sends the brush straight up.
  const int a = std::uniform_int_distribution<int>(-70, 69)(generator);
  Body()->AddForce({static_cast<float>(a * 4), kJumpUpForce});
  return engine::CompletedTask();
}

namespace {
const engine::ComponentRegistration<PaintBrushController> registration(
    "PaintBrushController", {
                                engine::Field("Color", &PaintBrushController::Color),
                                engine::Field("EnableDynamicRigidBody", &PaintBrushController::EnableDynamicRigidBody),
                                engine::Field("OnClickSound", &PaintBrushController::OnClickSound),
                            });
}  // namespace
