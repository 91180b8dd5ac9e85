#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/particles/particle_system.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/scenes/hiding/animal_in_farm_house.hpp"

class GlobalZoom;
class PhotoFrameController;
class Zoomable;

// What the farm house, the bush and the dog house share: animals that take turns inside, the
// hidden one's sound with a burst of notes, its photo in the scene's photo frame, and a tap on
// the enlarged photo that plays the animal again. The house and the bush also share their turn:
// a tap on the closed place hints for 4 s, reveals the animal, shows its photo and runs it;
// 10 s after it came out it goes back in and the next animal takes its place.
class HidingPlace : public engine::Component, public IHasOnIdleAction {
 public:
  std::vector<AnimalInFarmHouse> Animals;
  engine::Ref<engine::ParticleSystem> Notes;
  engine::Ref<engine::GameObject> QuestionMark;
  // Optional; a place without one takes the scene's frame "PhotoFrameFactory/PhotoFrame".
  engine::Ref<::PhotoFrameController> PhotoFrameController;

  // The given animal, or the next one; past the end, the first.
  virtual void ChangeAnimal(std::optional<int> index = std::nullopt);
  engine::Task<> PlaySound(bool withNotes);
  virtual engine::Task<> RunAnimalMainAnimation();
  void ShowPhotoFrame();
  void HidePhotoFrame();

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  virtual void _zoomable_FocusOff(const std::string& sender, const engine::Ref<engine::Transform>& target);

  engine::Task<> RunOnIdle() override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const AnimalInFarmHouse* CurrentAnimal() const;

 protected:
  // The part each place plays in the shared turn.
  virtual engine::Task<> Hint() = 0;
  virtual engine::Task<> Reveal() = 0;
  virtual engine::Task<> Conceal() = 0;
  virtual void AfterReveal() {}
  virtual std::string HintState() const = 0;
  // Whether the sound's end puts layer 2 of the animator back to "Empty".
  virtual bool ResetsSoundLayer() const { return true; }

  // The steps of the shared turn, each with the animator state it plays.
  engine::Task<> HintWith(std::string state);
  engine::Task<> ComeOutWith(std::string state);
  engine::Task<> GoInWith(std::string state);

  virtual engine::Task<> TapSequence(TouchInfo touch);
  virtual engine::Task<> Step();
  engine::Task<> PlayPhotoFrameTap(const TouchInfo& touch);

  // A place with no animals answers nothing; it says so once.
  bool HasAnimals();
  // Ends a sequence quietly once the place is gone.
  bool Gone() const { return IsDestroyRequested(); }
  void SetQuestionMarkActive(bool active);
  void PlayState(const std::string& state, int layer = -1);
  void FindParts();
  // At the start: every animal inside, every door and window in place.
  void DeactivateAnimalsAndActivate(const std::vector<engine::Ref<engine::GameObject>>& parts);
  // Listens to the zoom's focus changes for this place; FocusOn only where asked.
  void ListenToZoom(bool withFocusOn);
  virtual void _zoomable_FocusOn(const std::string&, const engine::Ref<engine::Transform>&) {}

  engine::Ref<engine::Animator> _animator;
  engine::Ref<Zoomable> _zoomable;
  engine::Ref<GlobalZoom> _globalZoom;
  int _currentAnimalIndex = 0;
  SoundManager _soundManager{*this};
  bool _frameShown = false;

  // The shared turn: the animal is out, it is coming out or going in, the hint runs.
  bool _revealed = false;
  bool _moving = false;
  bool _hinting = false;
  float _timerToCloseDoor = 0;

 private:
  bool _warnedEmpty = false;
  engine::Subscription _touchHandler;
  engine::Subscription _focusOnHandler;
  engine::Subscription _focusOffHandler;
};
