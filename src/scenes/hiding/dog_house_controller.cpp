/*
 * Runs the dog house turn: a tap hints with the question mark, then puts up the photo, brings out
 * the dog or cat and runs its animation. Step, started by the base Update, counts the time since
 * the last run began, hides the animal when that is up and moves the turn on. _hinting, _moving
 * and _revealed tell the overlapping coroutines what is under way, and a step raises its flags
 * before its first wait so that the next tap or frame sees them.
 */
#include "src/scenes/hiding/dog_house_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"

namespace {
constexpr int kHintMs = 4000;
constexpr int kShowMs = 1000;
constexpr int kHideMs = 500;
constexpr float kStayOutSeconds = 10;
}  // namespace

void DogHouseController::Start() {
  FindParts();
  ListenToZoom(/*withFocusOn=*/false);
}

bool DogHouseController::IsDog() const {
  const auto* animal = CurrentAnimal();
  const auto entity = animal ? animal->Object.Lock() : nullptr;
  return entity && entity->gameObject()->Name() == "Dog";
}

void DogHouseController::SetContainerActive(bool isDog, bool active) {
  if (const auto container = (isDog ? DogContainer : CatContainer).Lock()) container->SetActive(active);
}

engine::Task<> DogHouseController::AnimAnimalBehindDoors() {
  _hinting = true;
  SetQuestionMarkActive(true);
  auto wait = engine::DelayTimer(kHintMs);
  co_await wait;
  if (Gone()) co_return;
  SetQuestionMarkActive(false);
  _hinting = false;
}

engine::Task<> DogHouseController::ShowAnimal(bool isDog) {
  _moving = true;
  // On before the state plays, and off in HideAnimal only after the wait, so the animal is there
  // through both moves.
  SetContainerActive(isDog, /*active=*/true);
  PlayState(isDog ? "ShowDog" : "ShowCat");
  _timerToCloseDoor = 0;
  // Set at the start of the move: a tap from here on takes the revealed branch, where _moving
  // holds it back until the 1 s is over.
  _revealed = true;
  auto wait = engine::DelayTimer(kShowMs);
  co_await wait;
  if (Gone()) co_return;
  PlayState("Empty");
  _moving = false;
}

engine::Task<> DogHouseController::HideAnimal(bool isDog) {
  _moving = true;
  if (const auto zoomable = _zoomable.Lock()) zoomable->Reset();
  _timerToCloseDoor = 0;
  PlayState(isDog ? "HideDog" : "HideCat");
  auto wait = engine::DelayTimer(kHideMs);
  co_await wait;
  if (Gone()) co_return;
  PlayState("Empty");
  SetContainerActive(isDog, /*active=*/false);
  _revealed = false;
  _moving = false;
}

engine::Task<> DogHouseController::RunAnimalMainAnimation() {
  const auto* animal = CurrentAnimal();
  if (!animal) co_return;
  // Each run restarts the count: a second run begun 8 s after the first keeps the animal out until
  // just past 18 s.
  _timerToCloseDoor = 0;
  auto run = animal->Object.Get()->RunAnimationTalkFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/false);
  co_await run;
}

engine::Task<> DogHouseController::TapSequence(TouchInfo touch) {
  if (touch.WasOnlyClicked(*transform())) {
    if (_revealed) {
      if (!_moving) {
        auto run = RunAnimalMainAnimation();
        co_await run;
      }
    } else {
      PlaySound(/*withNotes=*/true).Forget();
      // Taps during the hint repeat the sound but start no second sequence. From the first tap the
      // photo comes at about 4 s and the run at about 5 s.
      if (!_moving && !_hinting) {
        auto hint = AnimAnimalBehindDoors();
        co_await hint;
        if (Gone()) co_return;
        // Here the photo comes before the animal.
        ShowPhotoFrame();
        auto show = ShowAnimal(IsDog());
        co_await show;
        if (Gone()) co_return;
        auto run = RunAnimalMainAnimation();
        co_await run;
      }
    }
  }
  if (Gone()) co_return;
  auto photo = PlayPhotoFrameTap(touch);
  co_await photo;
}

engine::Task<> DogHouseController::Step() {
  if (!_revealed) co_return;
  _timerToCloseDoor += engine::Time::DeltaTime();
  // HideAnimal sets the count back before its first wait, so later frames start no second hide.
  if (_timerToCloseDoor <= kStayOutSeconds) co_return;
  // The turn moves on only after the hide, so IsDog still describes the one going in.
  auto hide = HideAnimal(IsDog());
  co_await hide;
  if (Gone()) co_return;
  HidePhotoFrame();
  ChangeAnimal();
}

engine::Task<> DogHouseController::RunOnIdle() {
  if (!HasAnimals() || _revealed) co_return;
  auto sound = PlaySound(/*withNotes=*/true);
  co_await sound;
}

namespace {
const engine::ComponentRegistration<DogHouseController> registration(
    "DogHouseController", {engine::Field("DogContainer", &DogHouseController::DogContainer),
                           engine::Field("CatContainer", &DogHouseController::CatContainer),
                           engine::Field("Animals", &DogHouseController::Animals),
                           engine::Field("QuestionMark", &DogHouseController::QuestionMark),
                           engine::Field("Notes", &DogHouseController::Notes),
                           engine::Field("PhotoFrameController", &DogHouseController::PhotoFrameController)});
}  // namespace
