/*
 * Runs a photo album in which an animal matching the current photo peeks out of a screen corner.
 * Update starts a Step each frame; the first one calls Initialize, and the Steps advance two
 * timers that show the animal after 3 seconds and hide it after 10. Clicks on the left and right
 * buttons change the photo and swap the animal, and a click on the photo plays a sound and
 * particles. _animalShown decides which timer counts, and _currentAnimal links the photo to its
 * animal.
 */
#include "src/scenes/photos/photo_frame_orchestrator.hpp"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/log/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "src/core/async/running_flag.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/core/entities/talk_bubble_controller.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"

namespace {
constexpr float kShowAfterSeconds = 3;
constexpr float kHideAfterSeconds = 10;
constexpr int kPeekMs = 1000;
constexpr int kSelectAfterMs = 100;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

struct Corner {
  engine::Vector2 anchor;
  engine::Vector3 rotation;
};
// Indexed by RotateContainer's position id: bottom left, top left, top right, bottom right. The
// rotations mirror the bottom-left layout to fit, so 180 about y flips it left to right for the
// bottom right. Step uses only 0 and 3.
constexpr Corner kCorners[] = {
    {{0, 0}, {0, 0, 0}}, {{0, 1}, {0, 180, 180}}, {{1, 1}, {0, 0, 180}}, {{1, 0}, {0, 180, 0}}};
}  // namespace

void PhotoFrameOrchestrator::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &PhotoFrameOrchestrator::TouchInspector_OnTouch);
}

void PhotoFrameOrchestrator::OnDisable() { _touchHandler.Reset(); }

void PhotoFrameOrchestrator::Initialize() {
  // Set before the frame is checked, so a scene without one is reported once and not on every
  // update.
  _initialized = true;
  const auto frame = PhotoFrame.Lock();
  if (!frame) {
    SceneData::Warn(*this, "no PhotoFrame: the album shows nothing");
    return;
  }
  frame->Maximize();
  frame->ShowSpriteFromAlbumByIndex(0);
  if (const auto bubble = TalkBubble.Lock()) bubble->gameObject()->SetActive(true);
  // The scene cannot know the screen's shape: the first peek comes from its real corner too.
  RotateContainer(0);
  SelectAnimal();
}

void PhotoFrameOrchestrator::SelectAnimal() {
  const auto container = BottomLeftContainer.Lock();
  const auto frame = PhotoFrame.Lock();
  if (!container || !frame) return;
  const std::string photo = Lower(frame->SpriteName());
  const auto children = container->transform()->Children();
  // Names are compared in lower case. When no animal matches, _currentAnimal, the talks and the
  // main sound stay those of the earlier photo.
  for (const auto& animal : children) {
    if (Lower(animal->Name()) != photo) continue;
    animal->SetActive(true);
    _currentAnimal = animal;
    if (const auto character = animal->GetComponentInChildren<EntityBaseP5>(true)) {
      if (const auto bubble = TalkBubble.Lock()) bubble->Talks = character->Talks;
      _mainSound = character->MainSound;
    }
  }
}

void PhotoFrameOrchestrator::RotateContainer(int setPositionId) {
  if (setPositionId < 0 || setPositionId >= static_cast<int>(std::size(kCorners))) return;
  const auto container = BottomLeftContainer.Lock();
  // The parent is what moves and turns; the container below it carries the Animator that plays
  // Appear and Hide.
  const auto corner = container ? container->transform()->Parent() : nullptr;
  if (!corner) return;
  const Corner& place = kCorners[setPositionId];
  if (const auto rect = corner->GetComponent<engine::ui::RectTransform>()) {
    rect->SetAnchorMin(place.anchor);
    rect->SetAnchorMax(place.anchor);
  }
  // The animals are scene sprites, so the corner is also put where the camera sees it.
  if (const auto camera = engine::Camera::Main()) {
    engine::Vector3 at = camera->ViewportToWorldPoint({place.anchor.x, place.anchor.y, 0});
    at.z = corner->Position().z;
    corner->SetPosition(at);
  }
  corner->SetLocalEulerAngles(place.rotation);
}

std::shared_ptr<engine::Animator> PhotoFrameOrchestrator::ContainerAnimator() const {
  const auto container = BottomLeftContainer.Lock();
  return container ? container->GetComponent<engine::Animator>() : nullptr;
}

engine::Task<> PhotoFrameOrchestrator::ShowAnimal() {
  if (_animalShown) co_return;
  _animalShown = true;
  _timerShowAnimal = 0;
  if (const auto animator = ContainerAnimator()) {
    animator->SetApplyRootMotion(true);
    animator->Play("Appear");
  }
  auto wait = engine::DelayTimer(kPeekMs);
  co_await wait;
}

engine::Task<> PhotoFrameOrchestrator::HideAnimal() {
  if (!_animalShown) co_return;
  // Cleared before the wait: _animalShown stays true during it, and a timer still at 10 would make
  // every Step start another hide.
  _timerHideAnimal = 0;
  if (const auto animator = ContainerAnimator()) animator->Play("Hide");
  auto wait = engine::DelayTimer(kPeekMs);
  co_await wait;
  _animalShown = false;
}

engine::Task<> PhotoFrameOrchestrator::ChangePhoto(bool next) {
  const auto frame = PhotoFrame.Lock();
  if (!frame) co_return;
  if (next)
    frame->ShowSpriteFromAlbumNext();
  else
    frame->ShowSpriteFromAlbumPrev();
  const auto previous = _currentAnimal;
  auto hide = HideAnimal();
  auto wait = engine::DelayTimer(kSelectAfterMs);
  co_await wait;
  gameObject();  // ends here, touching nothing, once the album is gone
  SelectAnimal();
  // SelectAnimal has switched the new animal on; it goes off again so that it does not appear
  // beside the old one during the hide.
  if (const auto current = _currentAnimal.Lock()) current->SetActive(false);
  co_await hide;
  gameObject();
  // Old first, then current: with no matching animal both are the same object, and this order
  // leaves it on.
  if (const auto old = previous.Lock()) old->SetActive(false);
  if (const auto current = _currentAnimal.Lock()) current->SetActive(true);
}

engine::Task<> PhotoFrameOrchestrator::OnPhotoClick(TouchInfo touch) {
  // The tap's own point, taken now: the finger's record belongs to a later gesture by the
  // time the sound has ended.
  const engine::Vector3 at = touch.StartPositionWorldPoint();
  if (const auto frame = PhotoFrame.Lock()) engine::Log::Info(frame->SpriteName());
  // The token is held in a local, so it can be checked after the wait even when the component is
  // gone.
  const auto destroyed = GetCancellationTokenOnDestroy();
  // A click while _isPlaying is set starts the animal's own sound and does not wait for it, so the
  // particles come at once.
  if (_isPlaying) {
    _soundManager.PlayOnce(_mainSound, destroyed, 1.0f).Forget();
  } else {
    RunningFlag playing(_isPlaying);
    auto sound = _soundManager.PlayOnce(Sounds.empty() ? nullptr : Sounds.front(), destroyed, 0.6f);
    co_await sound;
  }
  if (destroyed.IsCancellationRequested()) co_return;
  if (const auto particle = Particle.Lock()) {
    particle->transform()->SetPosition({at.x, at.y, particle->transform()->Position().z});
    particle->Play();
  }
}

void PhotoFrameOrchestrator::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // At most one branch runs, and the buttons come first, so a click on a button over the photo
  // does not count as a photo click.
  if (const auto left = ButtonLeft.Lock(); left && touchInfo.WasOnlyClicked(*left->transform()))
    ChangePhoto(/*next=*/false).Forget();
  else if (const auto right = ButtonRight.Lock(); right && touchInfo.WasOnlyClicked(*right->transform()))
    ChangePhoto(/*next=*/true).Forget();
  else if (const auto frame = PhotoFrame.Lock(); frame && touchInfo.WasOnlyClicked(*frame->transform()))
    OnPhotoClick(touchInfo).Forget();
}

void PhotoFrameOrchestrator::Update() { Step().Forget(); }

// Update does not wait for this task, so while one Step awaits the hide, those of later frames
// keep running and counting.
engine::Task<> PhotoFrameOrchestrator::Step() {
  if (!_initialized) Initialize();
  if (_timerShowAnimal >= kShowAfterSeconds) ShowAnimal().Forget();
  if (_timerHideAnimal >= kHideAfterSeconds) {
    auto hide = HideAnimal();
    co_await hide;
    std::mt19937 generator(engine::Random::NextSeed());
    // The corner changes only after the hide has been awaited. Half of the draws from 0 to 99 are
    // odd: 37 gives id 3, bottom right, and 42 gives id 0, bottom left.
    RotateContainer(std::uniform_int_distribution<int>(0, 99)(generator) % 2 == 1 ? 3 : 0);
  }
  const float dt = engine::Time::DeltaTime();
  if (_animalShown)
    _timerHideAnimal += dt;
  else
    _timerShowAnimal += dt;
}

namespace {
const engine::ComponentRegistration<PhotoFrameOrchestrator> registration(
    "PhotoFrameOrchestrator", {engine::Field("PhotoFrame", &PhotoFrameOrchestrator::PhotoFrame),
                               engine::Field("ButtonLeft", &PhotoFrameOrchestrator::ButtonLeft),
                               engine::Field("ButtonRight", &PhotoFrameOrchestrator::ButtonRight),
                               engine::Field("Particle", &PhotoFrameOrchestrator::Particle),
                               engine::Field("BottomLeftContainer", &PhotoFrameOrchestrator::BottomLeftContainer),
                               engine::Field("TalkBubble", &PhotoFrameOrchestrator::TalkBubble),
                               engine::Field("Sounds", &PhotoFrameOrchestrator::Sounds)});
}  // namespace
