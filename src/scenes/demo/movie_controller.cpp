#include "src/scenes/demo/movie_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/time/time.hpp"
#include "src/core/async/running_flag.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/scenes/clouds/cloud_dispatcher.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"

namespace {
constexpr int kPlayed = 10;
constexpr int kStepMs = 1000;
constexpr float kMiddleX = 0.1f;
// The camera's way back takes a second; a camera that never reports back does not hold the demo.
constexpr float kLongestCameraWaitSeconds = 3;
}  // namespace

void MovieController::Start() {
  _globalMovement = GlobalMovementAndZoom::GetInstance();
  _globalZoom = GlobalZoom::GetInstance();
  if (const auto clouds = engine::GameObject::Find("CloudDispatcher"))
    _cloudDispatcher = clouds->GetComponent<CloudDispatcher>();
  if (const auto frame = UnityHelper::FindInActiveObjectByName("PhotoFrame", "PhotoFrameFactory"))
    _photoFrameCtrl = frame->GetComponent<PhotoFrameController>();
  const auto world = _globalMovement.Lock();
  const auto clouds = _cloudDispatcher.Lock();
  if (!world || !clouds || !_photoFrameCtrl) {
    // Without them every step would fail: the demo stays off instead.
    _disabled = true;
    SceneData::Warn(*this, std::string("no ") +
                               (!world    ? "GlobalMovementAndZoom"
                                : !clouds ? "\"CloudDispatcher\""
                                          : "photo frame") +
                               ": the demo does not run");
    return;
  }
  clouds->CloudSpeedMin = 5 * clouds->CloudSpeedMin;
  clouds->CloudSpeedMax = clouds->CloudSpeedMin;
  _baseVelictiy = 10 * world->xVelocity;
  world->xVelocity = _baseVelictiy;
  _i = 0;
}

void MovieController::Update() {
  if (!_disabled && !_isPlaying && !_gameObjectsToFind.empty()) Step().Forget();
}

engine::Task<> MovieController::Step() {
  RunningFlag playing(_isPlaying);
  auto play = FindAndPlay(_gameObjectsToFind[static_cast<std::size_t>(_i)]);
  const int result = co_await play;
  if (IsDestroyRequested()) co_return;
  if (result == kPlayed) _gameObjectsToFind.erase(_gameObjectsToFind.begin() + _i);
  // After a removal the index still moves on: the name that slid into the gap waits a pass.
  ++_i;
  if (_i >= static_cast<int>(_gameObjectsToFind.size())) _i = 0;
}

std::shared_ptr<engine::GameObject> MovieController::PastTheMiddle(const std::string& name) {
  std::shared_ptr<engine::GameObject> nearest;
  float nearestX = 0;
  engine::GameObject::ForEachLoaded([&](engine::GameObject& object) {
    if (object.Name() != name || !object.ActiveInHierarchy() || !object.GetComponent<engine::Collider2D>()) return;
    const float x = object.transform()->Position().x;
    if (x > kMiddleX || (nearest && x <= nearestX)) return;
    nearest = object.SharedSelf();
    nearestX = x;
  });
  return nearest;
}

bool MovieController::Playable(const std::string& name, const engine::GameObject& object) {
  if (object.GetComponent<Zoomable>() && object.GetComponent<IMovieObject>()) return true;
  if (_warned.insert(name).second) SceneData::Warn(*this, "'" + name + "' has no Zoomable or IMovieObject: skipped");
  return false;
}

engine::Task<int> MovieController::FindAndPlay(std::string name) {
  const auto object = PastTheMiddle(name);
  if (!object || !Playable(name, *object)) co_return 0;
  // The camera would not take the zoom while it moves, and one dragged off the screen's left
  // edge is no sight: the object is looked for again on the next pass.
  if (CameraIsMoving() || !UnityHelper::IsTargetVisible(object)) co_return 0;
  if (const auto world = _globalMovement.Lock()) {
    world->xVelocity = 0;
  } else {
    co_return 0;
  }
  const engine::Ref<Zoomable> zoomable = object->GetComponent<Zoomable>();
  const engine::Ref<engine::Component> performer =
      std::dynamic_pointer_cast<engine::Component>(object->GetComponent<IMovieObject>());
  auto performance = Perform(zoomable, performer);
  bool played = false;
  try {
    played = co_await performance;
  } catch (const std::exception& failure) {
    // Leaving the scene takes the animals too: that ends the demo quietly. Otherwise the world
    // must not stay stopped because one animal failed, and a failed show is not tried again.
    if (IsDestroyRequested()) co_return 0;
    SceneData::Warn(*this, "'" + name + "' failed in the demo: " + failure.what());
    played = true;
  }
  if (IsDestroyRequested()) co_return 0;
  if (const auto z = zoomable.Lock()) z->Reset();
  auto cameraBack = WaitForTheCamera();
  co_await cameraBack;
  if (IsDestroyRequested()) co_return 0;
  if (const auto world = _globalMovement.Lock()) world->xVelocity = _baseVelictiy;
  co_return played ? kPlayed : 0;
}

engine::Task<bool> MovieController::Perform(engine::Ref<Zoomable> zoomable, engine::Ref<engine::Component> performer) {
  auto zoom = zoomable.Get()->ZoomOn(std::nullopt);
  auto first = engine::DelayTimer(kStepMs);
  co_await first;
  if (IsDestroyRequested() || !performer) co_return false;
  auto performance = dynamic_cast<IMovieObject&>(*performer).PlayForMovie();
  co_await performance;

  auto second = engine::DelayTimer(kStepMs);
  co_await second;
  if (IsDestroyRequested() || !zoomable) co_return false;
  // The frame already holds the animal's photo: the zoom's focus put it there. A frame left
  // hidden (no photo) stays small, or it would open big at the next show.
  if (const auto frame = _photoFrameCtrl.Lock(); frame && frame->gameObject()->ActiveInHierarchy()) frame->Maximize();

  auto third = engine::DelayTimer(kStepMs);
  co_await third;
  co_await zoom;
  co_return !IsDestroyRequested() && zoomable;
}

bool MovieController::CameraIsMoving() const {
  const auto zoom = _globalZoom.Lock();
  return zoom && zoom->CameraIsMoving();
}

engine::Task<> MovieController::WaitForTheCamera() {
  for (float waited = 0; waited < kLongestCameraWaitSeconds; waited += engine::Time::DeltaTime()) {
    if (!CameraIsMoving() || IsDestroyRequested()) co_return;
    auto frame = engine::NextFrame();
    co_await frame;
  }
}

namespace {
const engine::ComponentRegistration<MovieController> registration("MovieController", {});
}  // namespace
