#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "src/core/audio/localized_sounds.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/entities/entity_interfaces.hpp"

// The base of the tappable animals, vegetables, fruit and farm vehicles: a list of timed
// actions, a main sound, a spoken name, and the three tap sequences that combine them with a
// short background clip of the scene.
class EntityBaseP5 : public engine::Component, public IEntityWithMainSound, public IHasMainAnimation {
 public:
  using Action = std::function<engine::Task<>()>;

  engine::Ref<engine::GameObject> Parent;
  LocalizedSounds Talks;
  std::vector<Action> Actions;
  std::shared_ptr<engine::AudioClip> MainSound;

  engine::Task<> PlayMainSound() final;
  engine::Task<> PlayTalkSound();

  // Action together with the name; then the main sound; then wait for the action.
  virtual engine::Task<> RunAnimation(bool playBackgroundMusic, bool playMainSound);
  // The name first; then the action and the main sound together.
  virtual engine::Task<> RunAnimationTalkFirst(bool playBackgroundMusic, bool playMainSound);
  // Action and main sound at once; the name 200 ms after the action has ended.
  virtual engine::Task<> RunAnimationSoundFirst(bool playBackgroundMusic, bool playMainSound);
  // One action at random, never the previous one when there are several.
  virtual engine::Task<> RunRandomAction();
  engine::Task<> RunMainAnimation() override;

  // Binds an action to this entity so that it can be stored in Actions.
  template <class C>
  Action Bind(engine::Task<> (C::*action)()) {
    C* self = static_cast<C*>(this);
    return [self, action]() { return (self->*action)(); };
  }

 protected:
  SoundManager _soundManager{*this};
  bool _mainAnimRunning = false;

 private:
  // Completes with the background clip's task (a completed one when none was asked for).
  engine::Task<std::shared_ptr<engine::Task<>>> PlayTalkAndBackgroundMusic(bool playBackgroundMusic);
  std::optional<std::string> AnimalNameSound() const;

  std::optional<int> _lastActionId;
};
