/*
 * Runs the turns of animals that hide in one place. A tap starts TapSequence, which plays the
 * sound, then awaits Hint, Reveal and the main animation; Update starts Step, which counts the
 * time out, awaits Conceal and moves to the next animal. These coroutines overlap and share
 * _hinting, _moving, _revealed and the index, so a step raises its flag before its first wait, and
 * Gone() is checked after a wait before members are used again. A subclass calls FindParts and
 * ListenToZoom from its Start and supplies Hint, Reveal and Conceal, which can build on HintWith,
 * ComeOutWith and GoInWith.
 */
#include "src/scenes/hiding/hiding_place.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"

namespace {
constexpr float kOpenSeconds = 10;
constexpr int kHintMs = 4000;
constexpr int kComeOutMs = 1000;

void SetAnimalActive(const AnimalInFarmHouse* animal, bool active) {
  if (!animal) return;
  if (const auto entity = animal->Object.Lock()) entity->gameObject()->SetActive(active);
}
}  // namespace

void HidingPlace::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &HidingPlace::TouchInspector_OnTouch);
}

void HidingPlace::OnDisable() {
  _touchHandler.Reset();
  _focusOnHandler.Reset();
  _focusOffHandler.Reset();
}

void HidingPlace::FindParts() {
  _animator = GetComponent<engine::Animator>();
  _zoomable = GetComponent<Zoomable>();
  if (!PhotoFrameController) {
    // A place copied from a template cannot name the scene's frame itself.
    if (const auto frame = UnityHelper::FindInActiveObjectByName("PhotoFrame", "PhotoFrameFactory"))
      PhotoFrameController = frame->GetComponent<::PhotoFrameController>();
  }
}

void HidingPlace::ListenToZoom(bool withFocusOn) {
  _globalZoom = GlobalZoom::GetInstance();
  const auto zoom = _globalZoom.Lock();
  if (!zoom) return;
  if (withFocusOn) _focusOnHandler = zoom->FocusOn.Subscribe(*this, &HidingPlace::_zoomable_FocusOn);
  _focusOffHandler = zoom->FocusOff.Subscribe(*this, &HidingPlace::_zoomable_FocusOff);
}

bool HidingPlace::HasAnimals() {
  if (!Animals.empty()) return true;
  if (!_warnedEmpty) SceneData::Warn(*this, "no Animals: it hides nobody and answers nothing");
  _warnedEmpty = true;
  return false;
}

const AnimalInFarmHouse* HidingPlace::CurrentAnimal() const {
  if (_currentAnimalIndex < 0 || _currentAnimalIndex >= static_cast<int>(Animals.size())) return nullptr;
  return &Animals[static_cast<std::size_t>(_currentAnimalIndex)];
}

void HidingPlace::ChangeAnimal(std::optional<int> index) {
  const int next = index.value_or(_currentAnimalIndex + 1);
  // Past the end wraps to the first: with 3 animals, index 2 gives 3 and so 0. An empty list also
  // gives 0, for which CurrentAnimal returns null.
  _currentAnimalIndex = next >= static_cast<int>(Animals.size()) ? 0 : next;
}

void HidingPlace::SetQuestionMarkActive(bool active) {
  if (const auto mark = QuestionMark.Lock()) mark->SetActive(active);
}

void HidingPlace::PlayState(const std::string& state, int layer) {
  SceneData::Require(_animator, *this, "Animator")->Play(state, layer);
}

engine::Task<> HidingPlace::PlaySound(bool withNotes) {
  const auto* animal = CurrentAnimal();
  if (!animal) co_return;
  const auto notes = Notes.Lock();
  if (withNotes && notes) {
    // The scene keeps the notes switched off until their first tune.
    notes->gameObject()->SetActive(true);
    notes->Play();
  }
  auto sound = _soundManager.PlayOnce(animal->Sound(), GetCancellationTokenOnDestroy(), 1.0f);
  co_await sound;
  if (Gone()) co_return;
  if (ResetsSoundLayer()) PlayState("Empty", 2);
  if (withNotes && notes) notes->Stop();
}

engine::Task<> HidingPlace::RunAnimalMainAnimation() {
  const auto* current = CurrentAnimal();
  if (!current) co_return;
  // Copied because MainSoundFirst is read after a wait, when the list or the place itself may have
  // changed.
  const AnimalInFarmHouse animal = *current;
  const auto entity = animal.Object.Get();
  if (animal.MainAnimType == "Standard") {
    auto standard = entity->RunAnimation(/*playBackgroundMusic=*/true, /*playMainSound=*/true);
    co_await standard;
  }
  auto soundFirst = entity->RunAnimationSoundFirst(/*playBackgroundMusic=*/true, animal.MainSoundFirst);
  co_await soundFirst;
}

void HidingPlace::ShowPhotoFrame() {
  const auto frame = PhotoFrameController.Lock();
  const auto* animal = CurrentAnimal();
  if (!frame || !animal) return;
  // Shown before the lookup and taken back when the animal is gone or the lookup by its name
  // fails, so a failure leaves the frame off.
  frame->gameObject()->SetActive(true);
  _frameShown = true;
  const auto entity = animal->Object.Lock();
  if (entity && frame->ShowSpriteFromAlbumByName(entity->gameObject()->Name())) return;
  _frameShown = false;
  frame->gameObject()->SetActive(false);
}

void HidingPlace::HidePhotoFrame() {
  const auto frame = PhotoFrameController.Lock();
  // The frame can be shared with other places, so only a place that put up a photo takes it down.
  if (!frame || !_frameShown) return;
  frame->gameObject()->SetActive(false);
  frame->MinimizeToBase();
  _frameShown = false;
}

void HidingPlace::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!HasAnimals()) return;
  // A copy: the finger's record is reused by its next gesture while this one still runs.
  TapSequence(touchInfo).Forget();
}

engine::Task<> HidingPlace::PlayPhotoFrameTap(const TouchInfo& touch) {
  const auto frame = PhotoFrameController.Lock();
  const auto* animal = CurrentAnimal();
  // Counts only a tap on a maximized frame that this place filled. The reference stays valid
  // because the awaiting TapSequence holds the copy.
  if (!frame || !animal || !frame->Maximized || !_frameShown || !touch.WasOnlyClicked(*frame->transform())) co_return;
  auto sound = animal->Object.Get()->PlayMainSound();
  co_await sound;
}

engine::Task<> HidingPlace::TapSequence(TouchInfo touch) {
  if (touch.WasOnlyClicked(*transform())) {
    if (_revealed || _moving) {
      auto run = RunAnimalMainAnimation();
      co_await run;
    } else {
      PlaySound(/*withNotes=*/true).Forget();
      // While the hint runs, further taps repeat the sound and start no second sequence. From the
      // first tap the hint takes 4 s and the coming out 1 s, so the run starts at about 5 s.
      if (!_hinting) {
        auto hint = Hint();
        co_await hint;
        if (Gone()) co_return;
        auto reveal = Reveal();
        co_await reveal;
        if (Gone()) co_return;
        AfterReveal();
        ShowPhotoFrame();
        auto run = RunAnimalMainAnimation();
        co_await run;
      }
    }
  }
  if (Gone()) co_return;
  auto photo = PlayPhotoFrameTap(touch);
  co_await photo;
}

engine::Task<> HidingPlace::HintWith(std::string state) {
  _hinting = true;
  SetQuestionMarkActive(true);
  PlayState(state);
  auto wait = engine::DelayTimer(kHintMs);
  co_await wait;
  if (Gone()) co_return;
  PlayState("Empty");
  SetQuestionMarkActive(false);
  _hinting = false;
}

engine::Task<> HidingPlace::ComeOutWith(std::string state) {
  _moving = true;
  PlayState(state);
  SetAnimalActive(CurrentAnimal(), /*active=*/true);
  auto wait = engine::DelayTimer(kComeOutMs);
  co_await wait;
  if (Gone()) co_return;
  // Set after the wait, so the 10 s in Step begin once the animal is fully out.
  _revealed = true;
  _moving = false;
}

engine::Task<> HidingPlace::GoInWith(std::string state) {
  _moving = true;
  if (const auto zoomable = _zoomable.Lock()) zoomable->Reset();
  PlayState(state);
  auto wait = engine::DelayTimer(kComeOutMs);
  co_await wait;
  if (Gone()) co_return;
  _revealed = false;
  _moving = false;
  _timerToCloseDoor = 0;
  // Switched off last, so the animal is still there while it goes in. Step changes the index only
  // after this, so CurrentAnimal is still the one that went in.
  SetAnimalActive(CurrentAnimal(), /*active=*/false);
}

void HidingPlace::DeactivateAnimalsAndActivate(const std::vector<engine::Ref<engine::GameObject>>& parts) {
  for (const auto& animal : Animals) SetAnimalActive(&animal, /*active=*/false);
  for (const auto& part : parts)
    if (const auto object = part.Lock()) object->SetActive(true);
}

void HidingPlace::Update() {
  // A new Step starts each frame, so Step must itself keep a second hide from starting.
  if (!Animals.empty()) Step().Forget();
}

engine::Task<> HidingPlace::Step() {
  if (_revealed) _timerToCloseDoor += engine::Time::DeltaTime();
  // GoInWith sets _moving before its first wait, which stops later frames from hiding twice. Taps
  // do not reset this count: an animal fully out at 1 s starts to go in just past 11 s.
  if (_timerToCloseDoor <= kOpenSeconds || _moving) co_return;
  auto conceal = Conceal();
  co_await conceal;
  if (Gone()) co_return;
  HidePhotoFrame();
  ChangeAnimal();
}

void HidingPlace::_zoomable_FocusOff(const std::string& sender, const engine::Ref<engine::Transform>&) {
  if (sender == gameObject()->Name()) HidePhotoFrame();
}

engine::Task<> HidingPlace::RunOnIdle() {
  if (!HasAnimals() || _revealed || _moving) co_return;
  PlaySound(/*withNotes=*/true).Forget();
  if (_hinting) co_return;
  // _hinting is left unset, so a tap during this idle hint can still start the full sequence.
  PlayState(HintState());
  auto wait = engine::DelayTimer(kHintMs);
  co_await wait;
  if (Gone()) co_return;
  PlayState("Empty");
}
