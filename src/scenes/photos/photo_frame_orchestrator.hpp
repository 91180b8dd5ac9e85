#pragma once
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/particles/particle_system.hpp"
#include "src/core/audio/sound_manager.hpp"

class PhotoFrameController;
class TalkBubbleController;
class TouchInfo;

// The photo album: one big photo paged with a left and a right button. The animal of the
// photo peeks in from a bottom corner 3 s after it went away and hides 10 s after it came; its
// speech bubble carries its name, and a tap on the photo plays a sound with a burst of sparks.
class PhotoFrameOrchestrator : public engine::Component {
 public:
  engine::Ref<PhotoFrameController> PhotoFrame;
  engine::Ref<engine::GameObject> ButtonLeft;
  engine::Ref<engine::GameObject> ButtonRight;
  engine::Ref<engine::ParticleSystem> Particle;
  // One child per photo, named like the photo; its parent is placed at a screen corner.
  engine::Ref<engine::GameObject> BottomLeftContainer;
  engine::Ref<TalkBubbleController> TalkBubble;
  // The first one sounds when the photo is tapped.
  std::vector<std::shared_ptr<engine::AudioClip>> Sounds;

  void Initialize();
  void SelectAnimal();
  // 0 bottom left, 1 top left upside down, 2 top right upside down, 3 bottom right mirrored.
  void RotateContainer(int setPositionId);
  engine::Task<> ChangePhoto(bool next);
  engine::Task<> OnPhotoClick(TouchInfo touch);
  engine::Task<> ShowAnimal();
  engine::Task<> HideAnimal();

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Task<> Step();
  std::shared_ptr<engine::Animator> ContainerAnimator() const;

  bool _initialized = false;
  SoundManager _soundManager{*this};
  engine::Ref<engine::GameObject> _currentAnimal;
  bool _animalShown = false;
  float _timerShowAnimal = 0;
  float _timerHideAnimal = 0;
  std::shared_ptr<engine::AudioClip> _mainSound;
  bool _isPlaying = false;
  engine::Subscription _touchHandler;
};
