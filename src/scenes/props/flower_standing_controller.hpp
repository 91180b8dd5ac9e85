#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A flower standing in the grass: it opens with a sound as one of several kinds, and sings
// when tapped.
class FlowerStandingController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> MainSound, OnShowSound;
  bool ShowRandomFlower = true;
  std::vector<std::shared_ptr<engine::Sprite>> Flowers;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  SoundManager _soundManager{*this};
  engine::Ref<engine::SpriteRenderer> _flowerHead;
  engine::Subscription _onTouch;
};
