/*
 * A tap makes the fruit speak its Talks clip and then asks the "AudioBackground" object for a
 * random short clip. The last speaker's id sits in the shared
 * ActiveGameObjectController::InstanceId, so a fruit stays quiet until another id has replaced its
 * own. Apart from this, Update keeps GlobalMovableStopOnClick enabled exactly while
 * FallingFruitController reports the fruit as fallen.
 */
#include "src/scenes/garden/fruit_controller.hpp"

#include "engine/async/task.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "src/core/entities/audio_background_controller.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/garden/falling_fruit_controller.hpp"
#include "src/scenes/panorama/global_movable_stop_on_click.hpp"

void FruitController::Start() {
  _fallingFruitController = GetComponent<FallingFruitController>();
  _globalMovable = GetComponent<GlobalMovableStopOnClick>();
  _soundManager.emplace(*this);
}

void FruitController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &FruitController::TouchInspector_OnTouch);
}

void FruitController::OnDisable() { _onTouch.Reset(); }

void FruitController::Update() {
  const auto movable = _globalMovable.Lock();
  if (!movable) return;
  const auto falling = _fallingFruitController.Lock();
  const bool fallen = falling && falling->Fallen();
  // The switch is touched only when the state differs, not on each frame. Without a
  // FallingFruitController the fruit counts as hanging, so the movable is kept off.
  if (movable->Enabled() != fallen) movable->SetEnabled(fallen);
}

std::int32_t FruitController::InstanceId() const {
  // Fruits with the same Parent share its id, so after one has spoken a tap on another is silent
  // too. With no living Parent the component's own id stands in.
  if (const auto parent = Parent.LockAny()) return static_cast<std::int32_t>(parent->GetInstanceID());
  return static_cast<std::int32_t>(GetInstanceID());
}

engine::Task<> FruitController::PlayTalkSound() {
  // Start builds the manager, so before that there is nothing to play with; a completed task lets
  // the caller await as usual.
  if (!_soundManager) return engine::CompletedTask();
  return _soundManager->PlayOnce(Talks.Get(), gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
}

void FruitController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) Greet().Forget();
}

engine::Task<> FruitController::Greet() {
  const auto id = InstanceId();
  if (ActiveGameObjectController::InstanceId == id) co_return;
  // The id is claimed before the talk begins, so a second tap during the talk already stops at the
  // check above.
  ActiveGameObjectController::InstanceId = id;
  auto talk = PlayTalkSound();
  co_await talk;
  // The object is looked up only after the talk. If it or its controller is missing, just the
  // background clip is left out, with one warning per fruit.
  const auto background = engine::GameObject::Find("AudioBackground");
  const auto controller = background ? background->GetComponent<AudioBackgroundController>() : nullptr;
  if (controller) {
    controller->PlayShortClipRandom().Forget();
  } else if (!_warnedNoBackground) {
    _warnedNoBackground = true;
    SceneData::Warn(*this, "no \"AudioBackground\" in the scene for its background clips");
  }
}

namespace {
const engine::ComponentRegistration<FruitController> registration("FruitController",
                                                                  {
                                                                      engine::Field("Parent", &FruitController::Parent),
                                                                      engine::Field("Talks", &FruitController::Talks),
                                                                  });
}  // namespace
