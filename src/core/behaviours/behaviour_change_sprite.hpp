#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/behaviours/behaviour_base.hpp"

// Shows the next picture of its list on each run, round and round, optionally shrinking away
// before the swap and growing back after it, with a click sound beside.
class BehaviourChangeSprite : public BehaviourBase {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;
  int ActionDelayInMs = 0;
  int SoundDelayInMsec = 0;
  float OnClickSoundVolume = 1;
  std::shared_ptr<engine::AudioClip> OnClickSound;
  bool UseAnim = false;
  // Its own object's renderer when the scene names none.
  engine::Ref<engine::SpriteRenderer> TargetGameObject;

  void Awake() override;

 protected:
  engine::Task<> Perform(engine::CancellationToken destroyed) override;

 private:
  engine::Task<> ChangeSprite(engine::CancellationToken destroyed);
  void ShowNextSprite();

  SoundManager _soundManager{*this};
  int _spriteNo = 0;
};
