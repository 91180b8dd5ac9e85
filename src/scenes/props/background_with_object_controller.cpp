/*
 * Looks up the gradient and the \"Container\" child when it starts, then fades in the one while
 * the other grows to full size. Show relies on both lookups, so Start makes them first. While
 * enabled it listens for touches, and with DestroyOnClick set a tap removes the whole object.
 */
#include "src/scenes/props/background_with_object_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void BackgroundWithObjectController::Start() {
  _gradientController = GetComponent<GradientController>();
  _container = transform()->Find("Container");
  Show();
}

void BackgroundWithObjectController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &BackgroundWithObjectController::TouchInspector_OnTouch);
}

void BackgroundWithObjectController::OnDisable() { _onTouch.Reset(); }

void BackgroundWithObjectController::Show() {
  // A missing gradient costs only the fade: the container still grows.
  if (const auto gradient = _gradientController.Lock())
    gradient->ShowAppear();
  else
    SceneData::Warn(*this, "no GradientController to fade in");
  const auto container = SceneData::Require(_container, *this, "child \"Container\"");
  // Zeroed before the tween is made, so that the growth starts from nothing.
  container->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(container, 1.0f, 1.0f);
}

void BackgroundWithObjectController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (DestroyOnClick && touchInfo.WasOnlyClicked(*transform()) && touchInfo.StartInstancesIds.size() == 1) Destroy();
}

// The engine:: prefix is needed, because inside the class a plain Destroy names this method.
void BackgroundWithObjectController::Destroy() { engine::Destroy(gameObject()); }

namespace {
const engine::ComponentRegistration<BackgroundWithObjectController> registration(
    "BackgroundWithObjectController",
    {engine::Field("DestroyOnClick", &BackgroundWithObjectController::DestroyOnClick)});
}  // namespace
